#include "FirebaseManager/Scripts/FirebaseManager.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsServices.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

class FirebaseManagerTest : public ::testing::Test {
protected:
    test::AdsServices services;
    Engine engine;
    void SetUp() override { services.Wire(engine); }

    // The facade after its first frame, with the dependency check answered.
    FirebaseManager& Ready() {
        FirebaseManager* facade = FirebaseManager::Instance();
        // The frame comes before the wait because it is what sets the check going.
        engine.Frame();
        services.analytics.WaitForDependencyCheck();
        return *facade;
    }
};

// Level numbers are padded to at least two digits: 3 gives 03 and 123 stays whole, while -3 gives
// -03 with the sign outside the padding. Screen numbers are not padded. The screen name takes its
// destination first, so ("level_selection", "loading", 4) reads from loading to level_selection.
TEST(FirebaseEventNames, FollowTheirFixedFormats) {
    struct Row {
        std::string name, expected;
    };
    const Row rows[] = {
        {FirebaseManager::LevelEventName("startmode_", "offroad", 3), "startmode_offroad_level03"},
        {FirebaseManager::LevelEventName("failmode_", "offroad", 9), "failmode_offroad_level09"},
        {FirebaseManager::LevelEventName("completemode_", "offroad", 12), "completemode_offroad_level12"},
        {FirebaseManager::LevelEventName("startmode_", "offroad", 123), "startmode_offroad_level123"},
        {FirebaseManager::LevelEventName("startmode_", "offroad", 0), "startmode_offroad_level00"},
        {FirebaseManager::LevelEventName("startmode_", "offroad", -3), "startmode_offroad_level-03"},
        {FirebaseManager::ScreenEventName("level_selection", "loading", 4), "scrn_4_frm_level_selection_to_loading"},
        {FirebaseManager::ScreenEventName("loading", "giftpanel", 0), "scrn_0_frm_loading_to_giftpanel"},
        {FirebaseManager::ScreenEventName("a", "b", 12), "scrn_12_frm_a_to_b"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.name, row.expected);
}

TEST_F(FirebaseManagerTest, ReportsBecomeEventsOnceReady) {
    FirebaseManager& facade = Ready();
    ASSERT_TRUE(facade.IsReadyToUse());
    EXPECT_EQ(facade.app(), services.analytics.DefaultApp());
    EXPECT_TRUE(services.crashes.ReportsUncaughtExceptionsAsFatal());

    facade.StartLevelWithModeName("offroad", 3);
    facade.CompleteLevelWithModeName("offroad", 3);
    facade.FailLevelWithModeName("offroad", 9);
    facade.RewardedAdWatchedFor("coins");
    facade.CustomEvent("purchase_dress");
    facade.CustomEvent("purchase_dress_12");
    facade.ShowScreen("level_selection", "loading", 4);
    EXPECT_THAT(services.analytics.Events(),
                ElementsAre("startmode_offroad_level03", "completemode_offroad_level03", "failmode_offroad_level09",
                            "rewarded_for_coins", "purchase_dress", "purchase_dress_12",
                            "scrn_4_frm_level_selection_to_loading"));
    const auto lines = Debug::Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text == "scrn_4_frm_level_selection_to_loading"; }))
        << "the screen change is also written to the log as it is";

    // Custom keys go to the crash service and not into the event list.
    facade.SetCustomKey("level", "3");
    EXPECT_EQ(services.crashes.CustomKeys().at("level"), "3");
}

TEST_F(FirebaseManagerTest, ReportsBeforeReadyAreDropped) {
    FirebaseManager* facade = FirebaseManager::Instance();  // its first frame has not run
    facade->StartLevelWithModeName("offroad", 3);
    facade->ShowScreen("main_menu", "loading", 1);
    facade->SetCustomKey("level", "3");
    engine.Frame();
    services.analytics.WaitForDependencyCheck();
    ASSERT_TRUE(facade->IsReadyToUse());
    EXPECT_TRUE(services.analytics.Events().empty()) << "dropped, not queued";
    // A dropped screen change leaves no log line either, so the readiness test comes before the
    // logging.
    EXPECT_FALSE(Debug::CaptureContains("scrn_1_frm_main_menu_to_loading"));
    EXPECT_TRUE(services.crashes.CustomKeys().empty());
}

TEST_F(FirebaseManagerTest, AFailedDependencyCheckLeavesTheFacadeSilent) {
    // Set before the first frame, since the check begun there takes its answer from it.
    services.analytics.dependenciesAvailable = false;
    FirebaseManager& facade = Ready();
    EXPECT_FALSE(facade.IsReadyToUse());
    EXPECT_EQ(facade.app(), nullptr);
    facade.StartLevelWithModeName("offroad", 1);
    facade.CustomEvent("purchase_shoe");
    // A further second of frames shows that nothing is sent late.
    engine.RunSeconds(1);
    EXPECT_TRUE(services.analytics.Events().empty());
    EXPECT_FALSE(services.crashes.ReportsUncaughtExceptionsAsFatal());
}

// The check answers on the service's worker thread while the main thread polls the flag; run this
// one under -fsanitize=thread as well.
TEST_F(FirebaseManagerTest, TheReadyFlagIsSetFromTheWorkerThread) {
    FirebaseManager* facade = FirebaseManager::Instance();
    engine.Frame();
    // There is no wait for the check here, so the main thread really reads the flag while the
    // worker sets it. The limit on spins turns a flag that never comes into a failed assertion
    // instead of a hang.
    for (long spins = 0; !facade->IsReadyToUse() && spins < 100'000'000; ++spins)
        facade->StartLevelWithModeName("offroad", 1);  // a report racing the flag may be dropped
    ASSERT_TRUE(facade->IsReadyToUse());
    // Read straight after the flag, so the app pointer has to be in place before the flag is set.
    EXPECT_EQ(facade->app(), services.analytics.DefaultApp());
    services.analytics.WaitForDependencyCheck();
    // The flag may turn true between the loop's test and its report, which then records a level 1
    // event. Clearing removes it, so the exact comparison below sees level 2 alone.
    services.analytics.Clear();
    facade->StartLevelWithModeName("offroad", 2);
    EXPECT_THAT(services.analytics.Events(), ElementsAre("startmode_offroad_level02"));
}

TEST_F(FirebaseManagerTest, ASecondFacadeDestroysItself) {
    FirebaseManager& first = Ready();
    // The copy has an object of the same name in the active scene. The first facade lives in the
    // persistent one, so a null result from the search below means that the copy is gone.
    GameObject& copy = engine.activeScene().CreateObject("FirebaseManager");
    copy.AddComponent<FirebaseManager>();
    engine.Frame();
    EXPECT_EQ(engine.activeScene().Find("/FirebaseManager"), nullptr);
    EXPECT_EQ(FirebaseManager::Instance(), &first);
    EXPECT_EQ(&first.gameObject().scene(), &engine.persistentScene());
    // The copy's removal must leave the surviving facade ready, not reset it.
    EXPECT_TRUE(first.IsReadyToUse());
}

}  // namespace
}  // namespace furrow
