#include "CustomEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

class EventLog : public Component {
public:
    std::vector<int> calls;
    void Note(int value) { calls.push_back(value); }
};

class CustomEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The registry is shared by the whole process, so the types are added once for the suite
        // and not before each test.
        CustomEvents::Register(TypeRegistry::Instance());
        TypeRegistry::Instance().Add<EventLog>("TestEventLog").Op("Note", &EventLog::Note);
    }
    void SetUp() override {
        Debug::ClearCapture();
        Debug::SetEcho(false);
    }
    void TearDown() override { Debug::SetEcho(true); }

    Engine engine;
};

TEST_F(CustomEventsTest, EveryEnableRunsTheActionsInOrderPastAFailingOne) {
    GameObject& logObject = engine.activeScene().CreateObject("Log");
    auto* log = logObject.AddComponent<EventLog>();
    GameObject& relay = engine.activeScene().CreateObject("Relay");
    // Switched off before the component is added, so that the first enable comes after the list is
    // filled.
    relay.SetActive(false);
    auto* events = relay.AddComponent<CustomEvents>();
    events->OnENableEvent = {{&logObject, "TestEventLog", "Note", 1.0},
                             {nullptr, "TestEventLog", "Note", 2.0},  // the designer left the target unset
                             {&logObject, "TestEventLog", "Note", 3.0}};

    relay.SetActive(true);
    relay.SetActive(false);
    relay.SetActive(true);
    // Two enables give 1, 3 twice: the action without a target is skipped and logged, the one
    // after it still runs, and switching off adds nothing.
    EXPECT_THAT(log->calls, ElementsAre(1, 3, 1, 3));
    EXPECT_TRUE(Debug::CaptureContains("missing reference `target`"));
}

}  // namespace
}  // namespace furrow
