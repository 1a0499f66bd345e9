#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;
    bool gate = false;
    GameObject* missing = nullptr;

    Sequence Scaled(double seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("scaled done");
    }
    Sequence Real(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real done");
    }
    Sequence Gated() {
        // The condition reads gate through this, so the component has to live for as long as the
        // sequence waits.
        WaitUntil open{[this] { return gate; }};
        co_await open;
        steps.push_back("gate passed at " + std::to_string(Time::frameCount()));
    }
    Sequence Ticks(int n) {
        // Each tick is noted before its wait, so the first comes from StartCoroutine itself and n
        // ticks need n - 1 further frames.
        for (int i = 0; i < n; ++i) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    int dropped = 0;
    void Drop() { ++dropped; }
    void DropSome(int n) { dropped += n; }
    Sequence Failing() {
        // Waiting first moves the failure out of StartCoroutine and into a later frame, where the
        // scheduler has to deal with it.
        co_await NextFrame();
        Ref(missing, "loadingpanel").SetActive(true);
        steps.push_back("unreachable");
    }
};

struct Fixture : ::testing::Test {
    Engine engine;
    GameObject& object = engine.activeScene().CreateObject("Runner");
    Runner& runner = *object.AddComponent<Runner>();
};

TEST_F(Fixture, StartedSequenceRunsAtOnceToItsFirstWait) {
    runner.StartCoroutine(runner.Scaled(1));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    engine.RunSeconds(0.95);
    EXPECT_EQ(runner.steps.size(), 1u);
    engine.RunSeconds(0.05);
    EXPECT_EQ(runner.steps.back(), "scaled done");
}

TEST_F(Fixture, RealTimeWaitIgnoresTheTimeScaleWhileScaledWaitCrawls) {
    Time::SetTimeScale(0.00001f);
    runner.StartCoroutine(runner.Real(6));
    // At this scale a scaled wait of 6 seconds would take 600000 real ones, so "scaled done"
    // cannot appear here. The single "begin" comes from this sequence, as Real notes nothing until
    // its wait is over.
    runner.StartCoroutine(runner.Scaled(6));
    engine.RunSeconds(5.95);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    engine.RunSeconds(0.05);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "real done"}));
    EXPECT_LT(Time::time(), 0.001) << "six real seconds are sixty scaled microseconds";
}

TEST_F(Fixture, WaitUntilIsTestedOncePerFrame) {
    runner.StartCoroutine(runner.Gated());
    engine.RunFrames(3);
    EXPECT_TRUE(runner.steps.empty());
    runner.gate = true;
    // The gate opened between frames, and the sequence notices in the very next one, so the frame
    // number it noted equals the one read afterwards.
    engine.Frame();
    long long frame = Time::frameCount();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"gate passed at " + std::to_string(frame)}));

    runner.steps.clear();
    runner.StartCoroutine(runner.Gated());
    EXPECT_EQ(runner.steps.size(), 1u) << "a condition that already holds does not wait";
}

TEST_F(Fixture, StopByHandleAndByDeactivation) {
    SequenceHandle ticks = runner.StartCoroutine(runner.Ticks(100));
    engine.RunFrames(2);
    runner.StopCoroutine(ticks);
    engine.RunFrames(5);
    // One tick at the start and one for each of the two frames make 3; the five frames after the
    // stop add none.
    EXPECT_EQ(runner.steps.size(), 3u);

    runner.steps.clear();
    runner.StartCoroutine(runner.Ticks(100));
    runner.StartCoroutine(runner.Scaled(0.5));
    object.SetActive(false);
    // Switching the object back on does not revive its sequences, though both would have had more
    // to note within the second.
    object.SetActive(true);
    engine.RunSeconds(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"tick", "begin"})) << "deactivation ends every sequence";
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Fixture, DestroyingTheOwnerEndsItsSequencesAndCalls) {
    runner.StartCoroutine(runner.Ticks(100));
    int calls = 0;
    runner.Invoke("later", 0.5, [&] { ++calls; });
    GameObject::Destroy(object);
    // Runs past the 0.5 second delay, so the call would have fired if it had outlived its object.
    engine.RunSeconds(1);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(Fixture, AnExceptionEndsOnlyThatSequence) {
    Debug::ClearCapture();
    runner.StartCoroutine(runner.Failing());
    runner.StartCoroutine(runner.Ticks(3));
    // Failing throws in the first of these frames. Ticks still reaches all 3 notes: one at the
    // start and two in the frames that follow.
    engine.RunFrames(4);
    EXPECT_TRUE(Debug::CaptureContains("Runner (sequence): missing reference `loadingpanel`"));
    EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "tick"), 3);
    EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "unreachable"), 0);
}

TEST_F(Fixture, DelayedCallsOfOneNameRunTwiceAndCancelTogether) {
    int runs = 0;
    runner.Invoke("onscene", 1, [&] { ++runs; });
    // A second call under the same name is added beside the first and does not replace it.
    // Cancelling by name later removes both.
    runner.Invoke("onscene", 1.5, [&] { ++runs; });
    engine.RunSeconds(2);
    EXPECT_EQ(runs, 2);

    runner.Invoke("onscene", 1, [&] { ++runs; });
    runner.Invoke("onscene", 1, [&] { ++runs; });
    EXPECT_TRUE(runner.IsInvoking("onscene"));
    runner.CancelInvoke("onscene");
    EXPECT_FALSE(runner.IsInvoking("onscene"));
    engine.RunSeconds(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(Fixture, DelayedCallRunsWhileItsObjectIsInactive) {
    int runs = 0;
    runner.Invoke("boarded", 1, [&] { ++runs; });
    // Deactivation ends sequences but leaves delayed calls pending, so code that must stop both
    // has to cancel the calls itself.
    object.SetActive(false);
    engine.RunSeconds(1.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(Fixture, DelayedCallThatSchedulesItselfRunsOncePerDelay) {
    int runs = 0;
    // The function captures itself by reference, so it must stay in scope while the frames run.
    // With a delay of 0, running new calls in the same pass would never end.
    std::function<void()> again = [&] {
        ++runs;
        runner.Invoke("again", 0, again);
    };
    runner.Invoke("again", 0, again);
    engine.Frame();
    EXPECT_EQ(runs, 1) << "a call scheduled while calls run waits for the next frame";
    engine.Frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(Fixture, DelayedCallsByNameAreCheckedWhenScheduled) {
    // Calling by name needs the type registered. Drop takes no argument and can be called later;
    // DropSome needs a number that a delayed call has no way to supply.
    TypeRegistry::Instance().Add<Runner>("SequenceRunner").Op("Drop", &Runner::Drop).Op("DropSome", &Runner::DropSome);
    runner.Invoke("Drop", 0.5);
    EXPECT_TRUE(runner.IsInvoking("Drop"));
    engine.RunSeconds(1);
    EXPECT_EQ(runner.dropped, 1);

    EXPECT_THROW(runner.Invoke("Dorp", 0.5), SceneError) << "a misspelt name fails at once";
    EXPECT_THROW(runner.Invoke("DropSome", 0.5), SceneError) << "an operation that needs an argument";
    EXPECT_FALSE(runner.IsInvoking("Dorp"));
    try {
        runner.Invoke("Dorp", 0.5);
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "no operation `Dorp` on SequenceRunner to call later");
    }
}

TEST_F(Fixture, ATypeThatNamesItsDelayedCallsSchedulesNoOther) {
    class Listed : public Runner {};
    // CallsLater narrows what Invoke accepts by name: Gated is registered as an operation but is
    // not on the list, so it is refused with a different error from that for an unknown name.
    TypeRegistry::Instance().Add<Listed>("ListedRunner").CallsLater("Drop").Op("Drop", &Runner::Drop).Op("Gated", &Runner::Gated);
    Listed& listed = *runner.gameObject().AddComponent<Listed>();
    listed.Invoke("Drop", 0.5);
    EXPECT_TRUE(listed.IsInvoking("Drop"));
    try {
        listed.Invoke("Gated", 0.5);
        ADD_FAILURE() << "a registered operation left off the list was scheduled";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "`Gated` is not among the operations ListedRunner calls later");
    }
}

}  // namespace
}  // namespace furrow
