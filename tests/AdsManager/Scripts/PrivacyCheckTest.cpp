#include "AdsManager/Scripts/PrivacyCheck.h"

#include <gtest/gtest.h>

#include "AdsManager/Scripts/AdsManager.h"
#include "AdsManager/Scripts/AdsServices.h"
#include "AdsManager/Scripts/PrivacyHandler.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Button.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

// The shipped consent scene; the main menu is stood in for by an empty scene.
class ConsentScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }

    test::AdsServices services;
    Engine engine;

    void SetUp() override {
        services.Wire(engine);
        // The directory loader is made once, in the capture, and kept for every later load; only
        // the name "MainMenu" bypasses it.
        engine.SetSceneSource([files = SceneLoader::FromDirectory(FURROW_CONTENT_DIR, engine)](const std::string& name, int index) {
            if (name == "MainMenu") return std::make_unique<Scene>("MainMenu", index);
            return files(name, index);
        });
    }

    // A failed ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling
    // test carries on.
    void Launch() {
        ASSERT_TRUE(engine.LoadSceneNow("Consent"));
        engine.Frame();
    }
    // Takes the first loaded scene that has the path. A path found nowhere is a failure in itself,
    // so a mistyped path cannot pass as a hidden panel.
    bool Shown(const std::string& path) {
        for (Scene* scene : engine.loadedScenes())
            if (GameObject* o = scene->Find(path)) return o->activeSelf();
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    // Looks in the active scene only and gives false for a missing object; an object that is found
    // must carry a Button.
    bool Press(const std::string& path) {
        GameObject* o = engine.activeScene().Find(path);
        return o && o->GetComponent<Button>()->Press();
    }
    std::string SceneName() { return engine.activeScene().name(); }

    static constexpr const char* kPanel = "/Consent/Canvas/PrivacyPanel";
    static constexpr const char* kLoading = "/Consent/Canvas/LoadingPanel";
    static constexpr const char* kPopup = "/AdsManager/Canvas/NoInternetPopup";
};

// Delays are checked from both sides: the panel is absent at 0.9 s and up at 1.1 s, and the menu
// is absent 4.9 s after accepting and there at 5.1 s.
TEST_F(ConsentScene, FirstLaunchOnlineAsksOnceThenLoadsTheMenuFiveSecondsAfterAccepting) {
    Launch();
    EXPECT_EQ(PlayerPrefs::GetString("IsPrivacyAccepted"), "No");
    engine.RunSeconds(0.9);
    EXPECT_FALSE(Shown(kPanel));
    engine.RunSeconds(0.2);
    ASSERT_TRUE(Shown(kPanel));
    engine.RunSeconds(30);
    EXPECT_EQ(SceneName(), "Consent") << "the panel waits for the player";
    EXPECT_EQ(services.network.InitializeCalls(), 0) << "no ads before consent";

    ASSERT_TRUE(Press("/Consent/Canvas/PrivacyPanel/AcceptButton"));
    // The result is ignored on purpose; the single Initialize call counted after the menu loads is
    // what shows the second tap did nothing.
    Press("/Consent/Canvas/PrivacyPanel/AcceptButton");  // a double tap starts nothing twice
    EXPECT_EQ(PlayerPrefs::GetString("IsPrivacyAccepted"), "Yes");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown(kLoading));
    EXPECT_EQ(services.network.GetFirstAdapterConsent(), (FirstAdapterConsent{true, false, false}));
    engine.RunSeconds(4.9);
    EXPECT_EQ(SceneName(), "Consent");
    engine.RunSeconds(0.2);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_EQ(services.network.InitializeCalls(), 1);
    ASSERT_NE(AdsManager::instance, nullptr) << "the ad service and its panels outlive the consent scene";
    EXPECT_EQ(AdsManager::instance->NoInternetPopup, engine.persistentScene().Find(kPopup));
    services.analytics.WaitForDependencyCheck();
    ASSERT_NE(FirebaseManager::instance, nullptr);
    EXPECT_TRUE(FirebaseManager::instance->IsReadyToUse()) << "analytics is ready before the menu reports";
}

TEST_F(ConsentScene, OfflineTheNoInternetPopupWaitsUntilOnline) {
    // The pass that stores nothing must end at the consent panel, the one that stores "Yes" at the
    // loading panel.
    for (const char* stored : {"", "Yes"}) {
        SCOPED_TRACE(*stored ? "accepted before" : "first launch");
        if (*stored) PlayerPrefs::SetString("IsPrivacyAccepted", stored);
        test::AdsServices::GoOffline();
        Launch();
        engine.RunSeconds(1.1);
        EXPECT_TRUE(Shown(kPopup));
        engine.RunSeconds(60);
        EXPECT_TRUE(Shown(kPopup));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_FALSE(Shown(kLoading));
        EXPECT_EQ(Time::timeScale(), 1) << "the start-up wait leaves the time scale alone";

        test::AdsServices::GoOnline();
        engine.Frame();
        EXPECT_FALSE(Shown(kPopup));
        EXPECT_EQ(Shown(kPanel), !*stored);
        EXPECT_EQ(Shown(kLoading), !!*stored);
    }
}

TEST_F(ConsentScene, LaterLaunchesGoStraightToLoading) {
    struct Row {
        bool online, checkForInternet;
    };
    for (Row row : {Row{true, true}, Row{false, false}}) {
        SCOPED_TRACE(row.online ? "online" : "offline, no connection test");
        PlayerPrefs::SetString("IsPrivacyAccepted", "Yes");
        if (!row.online) test::AdsServices::GoOffline();
        ASSERT_TRUE(engine.LoadSceneNow("Consent"));
        // The field has to change after the load and before the first frame, which is why Launch
        // is not used here.
        engine.activeScene().Find("/Consent/PrivacyCheck")->GetComponent<PrivacyCheck>()->CheckForInternet =
            row.checkForInternet;
        engine.Frame();
        engine.RunSeconds(1.1);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_TRUE(Shown(kLoading));
        engine.RunSeconds(5);
        EXPECT_EQ(SceneName(), "MainMenu");
    }
}

TEST_F(ConsentScene, PrivacyButtonsOpenTheServicePolicyLink) {
    Launch();
    engine.RunSeconds(1.1);
    ASSERT_TRUE(Press("/Consent/Canvas/PrivacyPanel/PrivacyPolicyButton"));
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0], AdsManager::instance->PrivacyPolicyLink);

    // Any button in any scene, through the companion component.
    GameObject& other = engine.activeScene().CreateObject("SettingsPrivacy");
    other.AddComponent<Button>();
    other.AddComponent<PrivacyHandler>();
    // Gives the new handler a frame to start before the press; it was never told its button, and
    // the last check shows it took the one on its own object.
    engine.Frame();
    ASSERT_TRUE(other.GetComponent<Button>()->Press());
    EXPECT_EQ(services.opened.size(), 2u);
    EXPECT_EQ(other.GetComponent<PrivacyHandler>()->PrivacyPolicyBtn, other.GetComponent<Button>());
}

}  // namespace
}  // namespace furrow
