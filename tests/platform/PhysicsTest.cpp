#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

namespace furrow {
namespace {
using test::Recorder;
using Journal = std::vector<std::string>;

/// Hides the object it touches, from inside the enter callback.
class Hider : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

struct Triggers : ::testing::Test {
    Journal journal;  // outlives the engine: OnDestroy writes to it
    Engine engine{ClockKind::Virtual};
    GameObject& zone = Make("Zone", {0, 0, 0}, true);
    GameObject& farmer = Make("Farmer", {10, 0, 0}, false);

    GameObject& Make(const std::string& name, Vector3 at, bool trigger) {
        GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>()->isTrigger = trigger;
        o.AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    /// Runs exactly one physics step (plus its frame).
    void Step() {
        long long before = engine.physics().steps();
        while (engine.physics().steps() == before) engine.Frame();
    }
    long long Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
};

TEST_F(Triggers, EnterOnceStayEveryStepExitOnLeaving) {
    Step();
    farmer.transform().localPosition = {0.5f, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
    EXPECT_EQ(Count("Farmer:Enter Zone"), 1);
    Step();
    Step();
    EXPECT_EQ(Count("Zone:Stay Farmer"), 2);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
    farmer.transform().localPosition = {5, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 1);
    EXPECT_EQ(Count("Farmer:Exit Zone"), 1);
}

TEST_F(Triggers, StepsFollowScaledTime) {
    farmer.transform().localPosition = zone.transform().localPosition;
    Time::SetTimeScale(0.00001f);
    engine.RunSeconds(1);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 0) << "paused play runs no physics step in a second";
    Time::SetTimeScale(1);
    engine.RunSeconds(0.1);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
}

TEST_F(Triggers, NoExitWhenColliderDisabledOrObjectDeactivated) {
    farmer.transform().localPosition = zone.transform().localPosition;
    Step();
    farmer.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    farmer.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 2) << "re-enabled inside the zone enters again";
    farmer.SetActive(false);
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
}

TEST_F(Triggers, DeactivatingTheOtherObjectInsideEnterIsSafe) {
    zone.AddComponent<Hider>();
    GameObject& second = Make("Second", {0.2f, 0, 0}, false);
    farmer.transform().localPosition = {-0.2f, 0, 0};
    Step();
    EXPECT_FALSE(farmer.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
    EXPECT_EQ(Count("Farmer:Enter Zone"), 0) << "a hidden object gets no callback later in the step";
}

TEST_F(Triggers, TwoSolidCollidersDoNotTrigger) {
    GameObject& wall = Make("Wall", {10, 0, 0}, false);
    (void)wall;
    Step();
    EXPECT_EQ(Count("Wall:Enter Farmer"), 0);
}

TEST_F(Triggers, SphereAgainstBox) {
    GameObject& ball = engine.activeScene().CreateObject("Ball");
    ball.AddComponent<SphereCollider>()->radius = 1;
    ball.AddComponent<Recorder>()->journal = &journal;
    ball.transform().localPosition = {1.4f, 0, 0};  // box reaches 0.5, sphere reaches 0.4
    Step();
    EXPECT_EQ(Count("Ball:Enter Zone"), 1);
    ball.transform().localPosition = {1.6f, 0, 0};
    Step();
    EXPECT_EQ(Count("Ball:Exit Zone"), 1);
}

TEST_F(Triggers, ObjectsWithNothingToAnswerAreNotPairedUntilOneGetsAListener) {
    // Two field tiles side by side: colliders and a renderer, nothing that reacts.
    auto tile = [&](const std::string& name, Vector3 at) -> GameObject& {
        GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>()->isTrigger = true;
        o.AddComponent<Renderer>();
        return o;
    };
    GameObject& a = tile("TileA", {-20, 0, 0});
    tile("TileB", {-19.5f, 0, 0});
    Step();
    EXPECT_EQ(engine.physics().contactCount(), 0u);
    a.AddComponent<Recorder>()->journal = &journal;
    Step();
    EXPECT_EQ(Count("TileA:Enter TileB"), 1) << "the contact begins with an enter";
    // A parent moving carries its child's zone to the farmer: the kept box follows the pose.
    GameObject& carrier = engine.activeScene().CreateObject("Carrier");
    zone.transform().SetParent(&carrier.transform());
    carrier.transform().localPosition = {10, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
}

}  // namespace
}  // namespace furrow
