#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

namespace furrow {
namespace {

struct Carrier : Component {
    Handle<GameObject> carried;
    int touches = 0;
    /// Waits across frames holding only a handle; touches the carried object after each wait.
    Sequence Carry() {
        for (;;) {
            co_await NextFrame();
            carried->SetActive(true);  // a SceneError once the object is gone: the sequence ends
            // Counted after the access, so a call that throws adds nothing.
            ++touches;
        }
    }
};

TEST(Handle, ReadsNullOnceItsObjectComponentOrTransformIsDestroyed) {
    Engine engine;
    GameObject& basket = GameObject::Create("Basket");
    GameObject& child = GameObject::Create("Handle", &basket.transform());
    Handle<GameObject> object(basket);
    Handle<Transform> transform(&child.transform());
    Handle<Carrier> component(basket.AddComponent<Carrier>());
    Handle<Component> base(component);
    ASSERT_TRUE(object && transform && component && base);

    GameObject::Destroy(basket);
    EXPECT_TRUE(object) << "destroying waits for the end of the frame";
    engine.Frame();
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(transform.get(), nullptr) << "children go with their parent";
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(object.gone());
    EXPECT_FALSE(Handle<GameObject>().gone()) << "never set is not gone";
    EXPECT_THROW(object->SetActive(false), SceneError);
}

TEST(Handle, CallbacksAndSequencesHoldingAGoneTargetDoNothing) {
    Engine engine;
    Debug::ClearCapture();
    GameObject& farmer = GameObject::Create("Farmer");
    auto& carrier = *farmer.AddComponent<Carrier>();
    GameObject& bucket = GameObject::Create("Bucket");
    carrier.carried = &bucket;
    carrier.StartCoroutine(carrier.Carry());

    bool reached = false;
    Handle<GameObject> later(bucket);
    carrier.Invoke("drop", 0.5, [&reached, later] {
        if (GameObject* b = later.get()) reached = b->activeSelf();
    });
    engine.Frame();
    EXPECT_EQ(carrier.touches, 1);

    GameObject::Destroy(bucket);
    engine.RunSeconds(1);
    EXPECT_FALSE(reached) << "the delayed call found its target gone";
    EXPECT_EQ(carrier.touches, 2) << "the object lives to the end of the frame that destroys it";
    EXPECT_TRUE(Debug::CaptureContains("on /Farmer (sequence): reference to a destroyed object"));
}

}  // namespace
}  // namespace furrow
