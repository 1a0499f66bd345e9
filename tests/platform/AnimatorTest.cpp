#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

class Animators : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearCapture();
        walking.states = {"Idle", "Walk", "Pick_Mid"};
        carrying.states = {"CarryIdle", "CarryWalk"};
        carrying.name = "carry";
    }
    RuntimeAnimatorController walking, carrying, bare;
    Engine engine;
    Animator& animator = *engine.activeScene().CreateObject("Farmer").AddComponent<Animator>();
};

TEST_F(Animators, SwappingTheControllerEntersItsFirstStateWithFreshParameters) {
    animator.SetRuntimeAnimatorController(&walking);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.Play("Pick_Mid");
    animator.SetBool("carrying", true);
    animator.SetTrigger("jump");
    EXPECT_EQ(animator.currentState(), "Pick_Mid");
    EXPECT_TRUE(animator.GetBool("carrying"));

    // The swap must drop the played state, the bool and the pending trigger together.
    animator.SetRuntimeAnimatorController(&carrying);
    EXPECT_EQ(animator.runtimeAnimatorController(), &carrying);
    EXPECT_EQ(animator.currentState(), "CarryIdle");
    EXPECT_FALSE(animator.GetBool("carrying"));
    EXPECT_FALSE(animator.IsTriggerSet("jump"));
}

TEST_F(Animators, PlayRestartsKnownStatesAndWarnsAboutOthers) {
    animator.Play("Walk");
    EXPECT_TRUE(Debug::CaptureContains("[anim] /Farmer: no controller to play \"Walk\""));

    animator.SetRuntimeAnimatorController(&carrying);
    animator.Play("Pick_Mid");
    EXPECT_EQ(animator.currentState(), "CarryIdle");
    EXPECT_TRUE(Debug::CaptureContains("controller \"carry\" has no state \"Pick_Mid\""));

    animator.Play("CarryWalk");
    // 30 frames at 60 a second give the 0.5 seconds expected below.
    engine.RunFrames(30);
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4);
    animator.Play("CarryWalk");
    EXPECT_EQ(animator.stateTime(), 0) << "playing the current state starts it again";
    // Counts the two CarryWalk calls; the refused plays and the automatic entry into CarryIdle add
    // nothing.
    EXPECT_EQ(animator.playCount(), 2);

    animator.SetRuntimeAnimatorController(&bare);
    animator.Play("pickvegetable");
    EXPECT_EQ(animator.currentState(), "pickvegetable") << "a controller listed without states takes any";
}

}  // namespace
}  // namespace furrow
