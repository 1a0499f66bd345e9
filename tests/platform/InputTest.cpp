#include <gtest/gtest.h>

#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace furrow {
namespace {

/// Writes down, frame by frame, what Update, LateUpdate and a sequence read of the Escape key.
struct KeyWatcher : Component {
    struct Seen {
        long long frame;
        const char* where;
        bool down, held, up;
    };
    // Readings in the order they were made, so back() is the latest; after a full frame that is
    // LateUpdate's.
    std::vector<Seen> seen;
    void Note(const char* where) {
        seen.push_back({Time::frameCount(), where, Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                        Input::GetKeyUp(KeyCode::Escape)});
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    Sequence Watch() {
        for (;;) {
            Note("sequence");
            co_await NextFrame();
        }
    }
    // Picks out who saw the key go down in one frame, keeping call order, so a test can check both
    // the readers and the order they ran in.
    std::vector<const char*> DownIn(long long frame) const {
        std::vector<const char*> where;
        for (const Seen& s : seen)
            if (s.frame == frame && s.down) where.push_back(s.where);
        return where;
    }
};

TEST(Input, AChangeBetweenFramesShowsInExactlyTheNextFrame) {
    Engine engine;
    auto& watcher = *GameObject::Create("Watcher").AddComponent<KeyWatcher>();
    engine.Frame();
    watcher.StartCoroutine(watcher.Watch());

    Input::SetKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "nothing changes before the frame edge";
    engine.Frame();
    const long long pressed = engine.time().frameCount;
    EXPECT_EQ(watcher.DownIn(pressed), (std::vector<const char*>{"Update", "sequence", "LateUpdate"}));
    engine.Frame();
    EXPECT_TRUE(watcher.DownIn(pressed + 1).empty()) << "held, no longer new";
    EXPECT_TRUE(watcher.seen.back().held);

    Input::SetKey(KeyCode::Escape, false);
    engine.Frame();
    EXPECT_TRUE(watcher.seen.back().up);
    engine.Frame();
    EXPECT_FALSE(watcher.seen.back().up);
}

TEST(Input, ATapBetweenTwoFramesIsBothDownAndUpInTheNext) {
    Engine engine;
    Input::SetButton("Fire1", true);
    Input::SetButton("Fire1", false);
    engine.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    engine.Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

TEST(Input, AxesClampAndReadZeroUntilSet) {
    Engine engine;
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "an axis nobody set";
    Input::SetAxis("Vertical", 3);
    Input::SetAxis("Horizontal", -0.25f);
    engine.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    Input::ReleaseAll();
    engine.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

}  // namespace
}  // namespace furrow
