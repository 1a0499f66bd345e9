#include "AdsManager/Scripts/AdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AdsManager/Scripts/AdsServices.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

// One frame at 60 frames a second, used as the unit of tolerance for measured delays.
constexpr double kFrame = 1.0 / 60;

// Counts activations, so a test can tell that a panel never came up, even if it would have been
// hidden again by the time of the check.
class EnableCounter : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The service as the consent scene has it: three slots, a notice panel and a pop-up as children.
class AdsManagerTest : public ::testing::Test {
protected:
    test::AdsServices services;
    Engine engine;
    SimulatedAdNetwork& network = services.network;
    AdsManager* ads = nullptr;
    GameObject* notice = nullptr;
    GameObject* popup = nullptr;

    void SetUp() override {
        services.Wire(engine);
        GameObject& root = engine.activeScene().CreateObject("AdsManager");
        notice = &engine.activeScene().CreateObject("Notice", &root.transform());
        // Deactivated before the counter is added, so that setting up the notice does not count as
        // an activation.
        notice->SetActive(false);
        notice->AddComponent<EnableCounter>();
        popup = &engine.activeScene().CreateObject("NoInternet", &root.transform());
        popup->SetActive(false);
        ads = root.AddComponent<AdsManager>();
        ads->bannerAd = {{"top", BannerPositions::TopCentre, BannerSizes::Standard_320x50, {}},
                         {"panel", BannerPositions::BottomLeft, BannerSizes::MediumRectangle_300x250, {}},
                         {"play", BannerPositions::BottomCentre, BannerSizes::Adaptive_AutoWidthHeight, {}}};
        ads->InterstitialAdId = "inter";
        ads->RewardedAdId = "reward";
        ads->RewardedInterstitialAdId = "rinter";
        ads->AdMayAppearPanel = notice;
        ads->NoInternetPopup = popup;
        ads->PrivacyPolicyLink = "https://furrow.example/privacy";
    }

    // The analytics facade, ready to record.
    void ReadyAnalytics() {
        FirebaseManager::Instance();
        engine.Frame();
        services.analytics.WaitForDependencyCheck();
        // A fatal assertion leaves only this helper; the calling test still runs on after a
        // failure here.
        ASSERT_TRUE(FirebaseManager::instance->IsReadyToUse());
    }

    // Clock seconds until the network sees the next load request of kind.
    double SecondsToNextRequest(AdKind kind) {
        const int before = network.LoadRequests(kind);
        const double start = Time::unscaledTime();
        // The loop is capped at 200 * 60 = 12000 frames, about 200 s and well beyond the longest
        // expected delay of 64 s. If no request comes, the elapsed time is returned anyway and
        // fails the caller's comparison.
        for (int i = 0; i < 200 * 60 && network.LoadRequests(kind) == before; ++i) engine.Frame();
        return Time::unscaledTime() - start;
    }

    int NoticeEnables() const { return notice->GetComponent<EnableCounter>()->enables; }
};

TEST_F(AdsManagerTest, ASecondCopyDestroysItselfAndTheFirstSurvivesLoads) {
    // The loaded scene brings its own AdsManager with a child of its own, as happens when a scene
    // containing the service is entered again.
    engine.SetSceneSource([](const std::string& name, int index) {
        auto scene = std::make_unique<Scene>(name, index);
        GameObject& copy = scene->CreateObject("AdsManager");
        scene->CreateObject("Notice", &copy.transform());
        copy.AddComponent<AdsManager>();
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    // A destroyed object goes at the end of a frame, so one has to pass before the copy is looked
    // for.
    engine.Frame();

    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(engine.activeScene().Find("/AdsManager"), nullptr) << "the copy went with its children";
    EXPECT_EQ(engine.persistentScene().Find("/AdsManager/Notice"), notice);
    EXPECT_EQ(network.RaisesEventsOnMainThread(), true);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST(AdsManagerInstance, CreatesABareServiceWhenNoneExists) {
    test::AdsServices services;
    Engine engine;
    services.Wire(engine);
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "AdsManager");
    EXPECT_EQ(&made->gameObject().scene(), &engine.persistentScene());
    EXPECT_EQ(made->RewardedAdFor, "None");
    EXPECT_FALSE(made->MoveOnAfterAd());
    EXPECT_EQ(AdsManager::Instance(), made);

    // Without scene values the interstitial still lets its caller go on, with no notice to show
    // and nothing wrong to say of a scene (a run started past the consent scene meets this).
    made->ShowInterstitial();
    engine.RunSeconds(1.1);
    EXPECT_TRUE(made->MoveOnAfterAd());
    EXPECT_FALSE(Debug::CaptureContains("missing reference"));
}

TEST_F(AdsManagerTest, InitializeHandsOverConsentAndStartsTheNetworkOnce) {
    ads->InitializeAdSdk(true);
    // Consent flips all three values of the first adapter, but only the first value of the second
    // adapter, as the repeat with false below shows.
    EXPECT_EQ(network.GetFirstAdapterConsent(), (FirstAdapterConsent{true, false, false}));
    EXPECT_EQ(network.GetSecondAdapterConsent(), (SecondAdapterConsent{true, true, "v1.0.0"}));
    RequestConfiguration wanted;
    wanted.maxAdContentRating = "MA";
    wanted.tagForChildDirectedTreatment = false;
    wanted.tagForUnderAgeOfConsent = false;
    EXPECT_EQ(network.GetRequestConfiguration(), wanted);

    // Drops the calls made so far, so that the list below holds just what the completed start-up
    // triggers.
    network.ClearCalls();
    engine.Frame();  // the network completes its start-up on the next tick
    // The match is exact and ordered: each slot is created, loaded and hidden before the next one,
    // and the three full-screen kinds are loaded after the banners.
    EXPECT_THAT(network.Calls(),
                ElementsAre("CreateBannerView top", "LoadAd banner top", "Hide banner top",  //
                            "CreateBannerView panel", "LoadAd banner panel", "Hide banner panel",
                            "CreateBannerView play", "LoadAd banner play", "Hide banner play",
                            "LoadAd interstitial inter", "LoadAd rewarded reward",
                            "LoadAd rewarded-interstitial rinter"));
    engine.RunSeconds(1);
    EXPECT_EQ(network.VisibleBannerCount(), 0) << "loaded banners wait to be shown";
    EXPECT_TRUE(ads->interstitialAd && ads->rewardedAd && ads->rewardedInterstitialAd);
    EXPECT_FALSE(ads->IsRewardedInterstitialAdNull());

    ads->InitializeAdSdk(false);
    EXPECT_EQ(network.GetFirstAdapterConsent(), (FirstAdapterConsent{false, true, true}));
    EXPECT_EQ(network.GetSecondAdapterConsent(), (SecondAdapterConsent{false, true, "v1.0.0"}));
    // The second call passes on the changed consent but must not start the network again.
    EXPECT_EQ(network.InitializeCalls(), 1);
}

TEST_F(AdsManagerTest, FailedLoadsRetryOnADoublingScheduleThatASuccessResets) {
    // Lambdas rather than member pointers in the table: g++ 12 under UBSan mis-addresses the fixture
    // when pointers to members sit in a braced list of a range-for.
    struct Kind {
        AdKind kind;
        std::function<void()> load;
        std::function<int()> attempts;
    };
    const std::vector<Kind> kinds{
        {AdKind::Interstitial, [this] { ads->LoadInterstitialAd(); }, [this] { return ads->ReloadInterstitialAdAttempts; }},
        {AdKind::Rewarded, [this] { ads->LoadRewardedAd(); }, [this] { return ads->ReloadRewardedAdAttempts; }},
        {AdKind::RewardedInterstitial, [this] { ads->LoadRewardedInterstitialAd(); },
         [this] { return ads->ReloadRewardedInterstitialAdAttempts; }},
    };
    network.settings.loadLatencySeconds = 0;  // answers on the next tick
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(AdKindName(k.kind)));
        network.settings.fills[k.kind] = false;
        k.load();
        // The delay doubles from 2 s and stays at 64 s, which is why 64 is listed twice. Three
        // frames of tolerance, 0.05 s, cover the tick on which the answer arrives and the frame
        // steps.
        for (double delay : {2, 4, 8, 16, 32, 64, 64}) EXPECT_NEAR(SecondsToNextRequest(k.kind), delay, 3 * kFrame);
        // Seven failures have been answered by now, and the eighth request, sent by the last
        // retry, is still open.
        EXPECT_EQ(k.attempts(), 7);

        network.settings.fills[k.kind] = true;  // the request in flight now finds an ad
        engine.Frame();
        EXPECT_EQ(k.attempts(), 0);
        engine.RunSeconds(100);
        // One direct load and seven retries make 8; the 100 s just run are longer than the 64 s
        // cap, so a leftover retry would have shown up.
        EXPECT_EQ(network.LoadRequests(k.kind), 8) << "a held ad is not retried";

        network.settings.fills[k.kind] = false;
        k.load();
        // Back to 2 s instead of 64 s, which proves that the success cleared the schedule and not
        // just the counter.
        EXPECT_NEAR(SecondsToNextRequest(k.kind), 2, 3 * kFrame);
        network.settings.fills[k.kind] = true;
        engine.RunSeconds(1);
    }
}

// Answers still on their way when the service goes reach nothing of it: a found ad is released,
// a failure neither logs nor schedules a retry.
TEST_F(AdsManagerTest, LoadAnswersArrivingAfterTheServiceIsDestroyedDoNothing) {
    // One load will succeed and the other fail, so both kinds of late answer are covered in one
    // run.
    network.settings.fills.rewarded = false;
    ads->LoadInterstitialAd();
    ads->LoadRewardedAd();
    engine.Destroy(ads->gameObject());
    engine.Frame();  // gone at the frame's end, before the answers are due
    ASSERT_EQ(AdsManager::instance, nullptr);
    // The call list and the log are emptied after the destruction, so whatever appears later comes
    // from the late answers alone.
    network.ClearCalls();
    Debug::ClearCapture();

    engine.RunSeconds(5);
    // The ad that was found has no owner any more and must be released, or the network would keep
    // holding it.
    EXPECT_THAT(network.Calls(), ElementsAre("Destroy interstitial inter"));
    EXPECT_EQ(network.LoadRequests(AdKind::Rewarded), 1) << "no retry";
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(AdsManagerTest, RetriesWaitInScaledTime) {
    network.settings.fills.interstitial = false;
    ads->LoadInterstitialAd();
    engine.Frame();  // fails; the retry is due in 2 scaled seconds
    // With the scale at 0, ten clock seconds add no scaled time, so the retry due after 2 scaled
    // seconds must not fire.
    Time::SetTimeScale(0);
    engine.RunSeconds(10);
    EXPECT_EQ(network.LoadRequests(AdKind::Interstitial), 1);
    Time::SetTimeScale(1);
    engine.RunSeconds(2.1);
    EXPECT_EQ(network.LoadRequests(AdKind::Interstitial), 2);
}

TEST_F(AdsManagerTest, OfflineInterstitialMovesOnAtOnceWithoutTheNotice) {
    network.settings.loadLatencySeconds = 0;
    ads->LoadInterstitialAd();
    engine.Frame();
    // An ad is held at this point, so the missing show request below is due to being offline and
    // not to an empty slot.
    ASSERT_TRUE(ads->interstitialAd);
    test::AdsServices::GoOffline();
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->MoveOnAfterAd());
    engine.RunSeconds(2);
    EXPECT_EQ(NoticeEnables(), 0);
    EXPECT_EQ(network.ShowRequests(AdKind::Interstitial), 0);
}

TEST_F(AdsManagerTest, WithNothingToShowTheNoticeLastsOneRealSecond) {
    network.settings.fills.interstitial = false;
    // At a scale of 0.00001 a notice timed in scaled seconds would need 100000 clock seconds, so
    // the second round fails unless real time is used.
    for (float scale : {1.0f, 0.00001f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        const int requests = network.LoadRequests(AdKind::Interstitial);
        ads->ShowInterstitial();
        EXPECT_FALSE(ads->MoveOnAfterAd());
        EXPECT_TRUE(notice->activeSelf());
        // 0.95 s and then 0.1 s more bracket the one-second mark from both sides.
        engine.RunSeconds(0.95);
        EXPECT_FALSE(ads->MoveOnAfterAd());
        EXPECT_TRUE(notice->activeSelf());
        engine.RunSeconds(0.1);
        EXPECT_TRUE(ads->MoveOnAfterAd());
        EXPECT_FALSE(notice->activeSelf());
        // The retry after the first round's failed load cannot add to this count: it waits 2
        // scaled seconds, and the second round hardly advances scaled time.
        EXPECT_EQ(network.LoadRequests(AdKind::Interstitial), requests + 1) << "a new interstitial is asked for";
    }
}

TEST_F(AdsManagerTest, AShownInterstitialHoldsTheCallerUntilItClosesOrFails) {
    for (bool showFails : {false, true}) {
        SCOPED_TRACE(showFails ? "fails to show" : "closes");
        network.settings.showFails = showFails;
        ads->LoadInterstitialAd();
        // Gives the load time to be answered, so that ShowInterstitial finds an ad this time.
        engine.RunSeconds(1);
        const int requests = network.LoadRequests(AdKind::Interstitial);
        const int shows = network.ShowRequests(AdKind::Interstitial);
        ads->ShowInterstitial();
        engine.RunSeconds(1.05);
        EXPECT_EQ(network.ShowRequests(AdKind::Interstitial), shows + 1);
        // Just past the notice the ad is either on screen, holding the caller, or has failed to
        // show, which releases the caller at once.
        EXPECT_EQ(ads->MoveOnAfterAd(), showFails);
        engine.RunSeconds(network.settings.showSeconds);
        EXPECT_TRUE(ads->MoveOnAfterAd());
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_EQ(network.LoadRequests(AdKind::Interstitial), requests + 1) << "a used ad is replaced";
    }
}

TEST_F(AdsManagerTest, ASecondRequestDuringTheNoticeRestartsIt) {
    network.settings.fills.interstitial = false;
    ads->ShowInterstitial();
    engine.RunSeconds(0.6);
    ads->ShowInterstitial();
    // Now 1.2 s after the first request but 0.6 s after the second: a notice that had not
    // restarted would have released the caller already.
    engine.RunSeconds(0.6);
    EXPECT_FALSE(ads->MoveOnAfterAd());
    engine.RunSeconds(0.5);
    EXPECT_TRUE(ads->MoveOnAfterAd());
    // A single load request shows that the first notice was dropped and did not reach its own end
    // as well.
    EXPECT_EQ(network.LoadRequests(AdKind::Interstitial), 1);
}

TEST_F(AdsManagerTest, BannerSlotsAreShownAndHiddenByIndex) {
    auto views = [this] { return network.Banners().size(); };
    // Slot 2 exists but has no view yet, while 3 and -1 lie outside the three slots.
    ads->HideBanner(2);
    ads->ShowBanner(3);
    ads->ShowBanner(-1);
    EXPECT_EQ(views(), 0u) << "hiding creates nothing; an index outside the slots is ignored";

    ads->ShowBanner(1);
    engine.RunSeconds(1);
    ASSERT_EQ(views(), 1u);
    EXPECT_EQ(network.Banners()[0].adUnitId, "panel");
    EXPECT_TRUE(network.Banners()[0].Visible());

    ads->HideBanner(1);
    EXPECT_EQ(network.VisibleBannerCount(), 0);
    ads->DestroyBanner(1);
    EXPECT_EQ(views(), 0u);
    ads->ShowBanner(1);
    engine.RunSeconds(1);
    EXPECT_EQ(network.VisibleBannerCount(), 1) << "a destroyed slot is made, loaded and shown again";
    // One load for the first show and one after the destruction; hiding in between costs none.
    EXPECT_EQ(network.LoadRequests(AdKind::Banner), 2);
}

TEST_F(AdsManagerTest, BannerSlotsHandTheNetworkTheirPlaceAndSize) {
    struct Row {
        int value;
        AdPosition position;
        AdSize size;
    };
    // Each value is cast to both the position and the size enum. Positions 7 and -1 end up at
    // TopRight, and sizes from 4 up, like -1, become the plain Banner, so numbers without a
    // mapping of their own still give a usable slot.
    const Row rows[] = {
        {0, AdPosition::Top, AdSize::Banner()},
        {1, AdPosition::TopRight, AdSize::Custom(320, 100)},
        {2, AdPosition::TopLeft, AdSize::MediumRectangle()},
        {3, AdPosition::Bottom, AdSize::CurrentOrientationAnchoredAdaptive(AdSize::fullWidth)},
        {4, AdPosition::BottomRight, AdSize::Banner()},
        {5, AdPosition::BottomLeft, AdSize::Banner()},
        {6, AdPosition::Center, AdSize::Banner()},
        {7, AdPosition::TopRight, AdSize::Banner()},
        {-1, AdPosition::TopRight, AdSize::Banner()},
    };
    ads->bannerAd.clear();
    for (const Row& row : rows)
        ads->bannerAd.push_back({"slot" + std::to_string(row.value), static_cast<BannerPositions>(row.value),
                                 static_cast<BannerSizes>(row.value), {}});
    for (std::size_t i = 0; i < std::size(rows); ++i) ads->ShowBanner(static_cast<int>(i));
    const auto banners = network.Banners();
    ASSERT_EQ(banners.size(), std::size(rows));
    // The views are compared by index, so this relies on the network listing them in the order in
    // which they were shown.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].value);
        EXPECT_EQ(banners[i].position, rows[i].position);
        EXPECT_EQ(banners[i].size, rows[i].size);
    }
}

TEST_F(AdsManagerTest, RewardedReasonsOutsideTheTableOnlyReportWatchedVideos) {
    ReadyAnalytics();
    network.settings.loadLatencySeconds = 0;
    ads->LoadRewardedAd();
    engine.Frame();
    ads->ShowRewardedVideoAd();  // the reason is still "None"
    // Changed after the show request, so the ad on screen is not affected but its replacement
    // fails, which leaves the service without an ad for the second half.
    network.settings.fills.rewarded = false;  // the reload after it finds nothing
    // The event is expected once the video has run its full length; the extra 0.1 s lets the
    // closing be handled.
    engine.RunSeconds(network.settings.showSeconds + 0.1);
    EXPECT_THAT(services.analytics.Events(), ElementsAre("rewarded_for_None"));
    ASSERT_EQ(ads->rewardedAd, nullptr);

    // No ad: nothing is reported, and a fresh one is asked for.
    services.analytics.Clear();
    ads->RewardedAdFor = "unknown";
    const int requests = network.LoadRequests(AdKind::Rewarded);
    ads->ShowRewardedVideoAd();
    // Checked without advancing a frame: the new load is requested within the call itself.
    EXPECT_EQ(network.LoadRequests(AdKind::Rewarded), requests + 1);
    EXPECT_TRUE(services.analytics.Events().empty());
}

TEST_F(AdsManagerTest, OfflineRewardedRequestDispatchesNotAvailableAndReloads) {
    ReadyAnalytics();
    network.settings.loadLatencySeconds = 0;
    ads->LoadRewardedAd();
    // With zero latency one frame is enough to hold an ad, so going offline is what prevents the
    // show.
    engine.Frame();
    test::AdsServices::GoOffline();
    ads->ShowRewardedVideoAd();
    engine.RunSeconds(3);
    EXPECT_EQ(network.ShowRequests(AdKind::Rewarded), 0);
    // The first load plus one reload, although an ad was already held.
    EXPECT_EQ(network.LoadRequests(AdKind::Rewarded), 2);
    EXPECT_TRUE(services.analytics.Events().empty());
}

TEST_F(AdsManagerTest, AWatchedVideoWhoseOwnerIsGoneIsStillReported) {
    ReadyAnalytics();
    ads->RewardedAdFor = "coins2x";  // no gameplay manager in this scene
    ads->RewardedVideoAdResult(true);
    EXPECT_TRUE(Debug::CaptureContains("missing reference `GameManager.instance`"));
    EXPECT_THAT(services.analytics.Events(), ElementsAre("rewarded_for_coins2x"));
}

TEST_F(AdsManagerTest, NoInternetFreezesTheGameBehindThePopupUntilOnline) {
    // A scale other than the usual 1 shows that the earlier value is restored and not a fixed
    // default.
    Time::SetTimeScale(0.5f);
    test::AdsServices::GoOffline();
    ads->StartCoroutine(ads->CheckInternetConnectionCo());
    // This one starts while the scale is already 0; if it remembered that value and put it back,
    // the game would stay frozen after the connection returns.
    ads->StartCoroutine(ads->CheckInternetConnectionCo());  // a second wait must not keep the freeze
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(popup->activeSelf());
    // The time scale is 0 here, yet frames go on, so the wait has to keep checking without scaled
    // time.
    engine.RunSeconds(5);
    EXPECT_TRUE(popup->activeSelf());

    test::AdsServices::GoOnline();
    engine.Frame();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(AdsManagerTest, PrivacyPolicyOpensOnlyWebAddresses) {
    for (const char* link : {"https://furrow.example/privacy", "file:///etc/passwd", "-new-window", "javascript:alert(1)"}) {
        services.opened.clear();
        ads->PrivacyPolicyLink = link;
        ads->ShowPrivacyPolicy();
        // Of the four links just the first has the web prefix; the others are a local file, an
        // option-like word and a script, and must open nothing.
        const bool web = std::string(link).starts_with("https://");
        EXPECT_EQ(services.opened.size(), web ? 1u : 0u) << link;
    }
}

}  // namespace
}  // namespace furrow
