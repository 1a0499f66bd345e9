/*
 * Drives the simulated ad network by hand, tick by tick, and checks when it answers loads, which
 * events a shown ad raises and in what order, and what it records about the calls made to it. The
 * fixture's Load starts a request, Run advances time until the answer is due, Loaded attaches
 * handlers that write to the events list, and Show adds the reward to the same list. Nothing
 * happens without a tick, so a test controls exactly how much time has passed.
 */
#include "platform/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Debug.h"

namespace furrow {
namespace {

constexpr float frame = 1.0f / 60.0f;
constexpr AdKind fullScreenKinds[] = {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial};

// Answered is kept apart from the other two, so that a request still waiting can be told from one
// that came back empty.
struct LoadResult {
    bool answered = false;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just below 59 still gives 59
        // ticks for 59.0 / 60. Less than half a frame gives no tick at all.
        for (int frames = int(seconds * 60 + 0.5); frames > 0; --frames) network.Tick(frame);
    }

    std::shared_ptr<LoadResult> Load(AdKind kind, const std::string& unit = "unit") {
        // The answer arrives after this function has returned, so the handler and the caller share
        // ownership of the result.
        auto result = std::make_shared<LoadResult>();
        auto answer = [result](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
            result->answered = true;
            result->ad = std::move(ad);
            // Copies the error out, so the result does not depend on how long the pointer stays
            // valid.
            if (error) result->error = *error;
        };
        switch (kind) {
            case AdKind::Interstitial: network.LoadInterstitialAd(unit, {}, answer); break;
            case AdKind::Rewarded: network.LoadRewardedAd(unit, {}, answer); break;
            // Stands for rewarded interstitials. Banners must not be passed here, as they load
            // through a view of their own.
            default: network.LoadRewardedInterstitialAd(unit, {}, answer); break;
        }
        return result;
    }

    // A loaded ad whose events and reward append to `events`.
    std::shared_ptr<FullScreenAd> Loaded(AdKind kind) {
        auto result = Load(kind);
        // This also moves time on for any ad already showing. The latency must be at least half a
        // frame and the kind set to fill, because the lines below use the ad.
        Run(network.settings.loadLatencySeconds);
        EXPECT_TRUE(result->ad);
        auto ad = result->ad;
        ad->onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad->onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad->onAdFullScreenContentFailed = [this](const AdError&) { events.push_back("failed"); };
        return ad;
    }

    void Show(FullScreenAd& ad) {
        ad.Show([this](const Reward& reward) {
            // The amount is cut to a whole number, giving text such as "reward coins 10".
            events.push_back("reward " + reward.type + " " + std::to_string(int(reward.amount)));
        });
    }

    SimulatedAdNetwork network;
    std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, LoadAnswersAfterLatencyWithAdOrNoFill) {
    network.settings.loadLatencySeconds = 1.0f;
    for (AdKind kind : fullScreenKinds) {
        for (bool fills : {true, false}) {
            SCOPED_TRACE(std::string(AdKindName(kind)) + (fills ? " fills" : " no fill"));
            network.settings.fills[kind] = fills;
            auto result = Load(kind, "unit-a");
            // With a latency of 1 second the answer is due on the 60th tick: 59 ticks bring
            // nothing and one more brings it.
            Run(59.0 / 60);
            EXPECT_FALSE(result->answered);
            Run(1.0 / 60);
            ASSERT_TRUE(result->answered);
            EXPECT_EQ(bool(result->ad), fills);
            EXPECT_EQ(result->error.has_value(), !fills);
            if (fills) {
                EXPECT_EQ(result->ad->Kind(), kind);
                EXPECT_EQ(result->ad->AdUnitId(), "unit-a");
                EXPECT_TRUE(result->ad->CanShowAd());
            }
        }
        // One filled and one unfilled request per kind make 2, so the count covers requests
        // whatever their outcome.
        EXPECT_EQ(network.LoadRequests(kind), 2);
    }
}

TEST_F(SimulatedAdNetworkTest, NothingIsAnsweredInsideTheCallThatAsked) {
    // Even with no latency the answers wait for the next tick, so a caller can finish its own
    // set-up before a handler runs.
    network.settings.loadLatencySeconds = 0;
    bool initialised = false;
    network.Initialize([&] { initialised = true; });
    auto result = Load(AdKind::Interstitial);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(result->answered);
    network.Tick(frame);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_TRUE(result->answered);
}

TEST_F(SimulatedAdNetworkTest, ShownAdOpensOnNextTickAndClosesAfterShowLength) {
    for (float showSeconds : {0.0f, 2.0f}) {
        SCOPED_TRACE(showSeconds);
        events.clear();
        network.settings.showSeconds = showSeconds;
        auto ad = Loaded(AdKind::Interstitial);
        ad->Show();
        // Show takes effect on the network at once, and the ad is used up from then on, but its
        // events wait for a tick.
        EXPECT_EQ(network.ShownAd(), ad.get());
        EXPECT_FALSE(ad->CanShowAd());
        EXPECT_TRUE(events.empty());
        network.Tick(frame);
        if (showSeconds > 0) {
            EXPECT_EQ(events, std::vector<std::string>{"opened"});
            // The opening tick counts towards the length. For 2 seconds that is 1 tick, then 118
            // here, and the 120th closes the ad. A length of 0 opens and closes within one tick.
            Run(showSeconds - 2.0 / 60);
            EXPECT_EQ(events.size(), 1u);
            network.Tick(frame);
        }
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
        EXPECT_EQ(network.ShownAd(), nullptr);
    }
}

TEST_F(SimulatedAdNetworkTest, RewardIsPaidBeforeCloseOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool userClosesEarly;
        bool closeControl;
        std::vector<std::string> expected;
    };
    // Watching to the end pays the reward before the close event. An early close by the simulated
    // user or through CloseShownAd raises the close event without a reward.
    const Case cases[] = {
        {"watched", false, false, {"opened", "reward coins 10", "closed"}},
        {"closed early", true, false, {"opened", "closed"}},
        {"close control", false, true, {"opened", "closed"}},
    };
    for (AdKind kind : {AdKind::Rewarded, AdKind::RewardedInterstitial}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(AdKindName(kind)) + " " + c.name);
            events.clear();
            // The settings carry over from one round to the next, so each case sets this flag even
            // when it is false.
            network.settings.userClosesRewardedEarly = c.userClosesEarly;
            auto ad = Loaded(kind);
            Show(*ad);
            network.Tick(frame);
            // The tick above has opened the ad, so this closes one that is already on screen.
            if (c.closeControl) network.CloseShownAd();
            Run(network.settings.showSeconds);
            EXPECT_EQ(events, c.expected);
        }
    }
}

TEST_F(SimulatedAdNetworkTest, ShowThatCannotOpenAnswersFailedAndUsesTheAd) {
    enum class Setup { ShowFails, AlreadyShown, AnotherAdUp };
    for (Setup setup : {Setup::ShowFails, Setup::AlreadyShown, Setup::AnotherAdUp}) {
        SCOPED_TRACE(int(setup));
        network.settings.showFails = setup == Setup::ShowFails;
        auto other = Loaded(AdKind::Rewarded);
        auto ad = Loaded(AdKind::Interstitial);
        if (setup == Setup::AlreadyShown) {
            ad->Show();
            // Lets the first showing run to its end, so the second Show fails because the ad is
            // used and not because it is still up.
            Run(network.settings.showSeconds + 0.1);
        }
        if (setup == Setup::AnotherAdUp) other->Show();
        events.clear();
        ad->Show();
        network.Tick(frame);
        EXPECT_EQ(std::count(events.begin(), events.end(), "failed"), 1);
        // When another ad is up, the one "opened" belongs to that ad; both write to the same list.
        EXPECT_EQ(std::count(events.begin(), events.end(), "opened"), setup == Setup::AnotherAdUp ? 1 : 0);
        EXPECT_FALSE(ad->CanShowAd());
        EXPECT_NE(network.ShownAd(), ad.get());
        // Gives an ad that is still up time to close, so the next round starts with a free screen.
        Run(network.settings.showSeconds + 0.1);
    }
}

// The game's closed handler destroys the ad raising it and asks for the next one.
TEST_F(SimulatedAdNetworkTest, ClosedHandlerMayReplaceTheAdThatRaisedIt) {
    auto held = Loaded(AdKind::Interstitial);
    std::shared_ptr<LoadResult> next;
    held->onAdFullScreenContentClosed = [&] {
        held->Destroy();
        // Drops the test's last reference while the ad's own handler is running. The handler still
        // reads its captures on the next line, so the ad has to be kept alive until the handler
        // returns.
        held.reset();
        next = Load(AdKind::Interstitial);
    };
    held->Show();
    Run(network.settings.showSeconds);
    ASSERT_TRUE(next);
    EXPECT_FALSE(held);
    Run(network.settings.loadLatencySeconds);
    EXPECT_TRUE(next->answered && next->ad && next->ad->CanShowAd());
}

TEST_F(SimulatedAdNetworkTest, DestroyedOrReleasedAdRaisesNothing) {
    auto destroyed = Loaded(AdKind::Rewarded);
    Show(*destroyed);
    // Destroying the ad before the next tick also cancels the pending open event and frees the
    // screen.
    destroyed->Destroy();
    EXPECT_EQ(network.ShownAd(), nullptr);
    auto released = Loaded(AdKind::Interstitial);
    released->Show();
    // No Destroy call here: letting go of the last reference is enough to silence a shown ad.
    released.reset();
    Run(network.settings.showSeconds + 0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(destroyed->CanShowAd());
}

TEST_F(SimulatedAdNetworkTest, HandlerExceptionIsLoggedAndLaterAnswersStillRun) {
    Debug::ClearCapture();
    network.LoadInterstitialAd("unit", {}, [](auto, auto) { throw std::runtime_error("bad handler"); });
    // Asked for after the failing request and due at the same time, so it shows that an exception
    // in one handler does not swallow the answers behind it.
    auto second = Load(AdKind::Rewarded);
    Run(network.settings.loadLatencySeconds);
    EXPECT_TRUE(second->answered);
    EXPECT_TRUE(Debug::CaptureContains("[ads] event handler failed: bad handler"));
}

TEST_F(SimulatedAdNetworkTest, BannerIsVisibleOnlyWhileShownAndLoaded) {
    int loaded = 0;
    int failed = 0;
    auto banner = network.CreateBannerView("top", AdSize::Banner(), AdPosition::TopRight);
    banner->onBannerAdLoaded = [&] { ++loaded; };
    banner->onBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    EXPECT_FALSE(network.IsVisible(*banner));
    banner->LoadAd({});
    Run(network.settings.loadLatencySeconds);
    EXPECT_EQ(loaded, 1);
    // No Show call was needed: a new banner counts as shown and becomes visible once its ad has
    // loaded. Hide and Show then switch it without another request.
    EXPECT_TRUE(network.IsVisible(*banner));
    banner->Hide();
    EXPECT_FALSE(network.IsVisible(*banner));
    banner->Show();
    EXPECT_TRUE(network.IsVisible(*banner));

    // Affects later loads only; the first banner keeps its ad and stays visible.
    network.settings.fills.banner = false;
    auto empty = network.CreateBannerView("bottom", AdSize::MediumRectangle(), AdPosition::Bottom);
    empty->onBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    empty->LoadAd({});
    Run(network.settings.loadLatencySeconds);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(network.IsVisible(*empty));
    EXPECT_EQ(network.LoadRequests(AdKind::Banner), 2);

    const auto states = network.Banners();
    // The list follows the order of creation and includes the banner that failed to load, while
    // the visible count leaves that one out.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].adUnitId, "top");
    EXPECT_EQ(states[0].position, AdPosition::TopRight);
    EXPECT_EQ(states[1].size, AdSize::MediumRectangle());
    EXPECT_EQ(network.VisibleBannerCount(), 1);

    banner->Destroy();
    // Calls on a destroyed banner are ignored: it does not reappear, and the request count stays
    // at 2.
    banner->Show();
    banner->LoadAd({});
    EXPECT_EQ(network.VisibleBannerCount(), 0);
    EXPECT_EQ(network.Banners().size(), 1u);
    EXPECT_EQ(network.LoadRequests(AdKind::Banner), 2);
}

TEST_F(SimulatedAdNetworkTest, RecordsConfigurationConsentAndCallOrder) {
    network.SetFirstAdapterConsent({true, false, false});
    network.SetSecondAdapterConsent({true, true, "v1.0.0"});
    network.SetRequestConfiguration({"MA", false, false, {}});
    network.SetRaiseEventsOnMainThread(true);
    network.Initialize(nullptr);
    Load(AdKind::Rewarded, "r1");

    EXPECT_EQ(network.GetFirstAdapterConsent(), (FirstAdapterConsent{true, false, false}));
    EXPECT_EQ(network.GetSecondAdapterConsent()->consentMessageVersion, "v1.0.0");
    // Comparing with an optional tells a value set to false from one that was not set at all.
    EXPECT_EQ(network.GetRequestConfiguration()->tagForChildDirectedTreatment, std::optional<bool>(false));
    EXPECT_EQ(network.RaisesEventsOnMainThread(), std::optional<bool>(true));
    EXPECT_EQ(network.InitializeCalls(), 1);
    // The log keeps the order of the calls, which lets a test check that consent was set before
    // initialising. A load entry also carries the ad kind and the unit.
    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"SetFirstAdapterConsent", "SetSecondAdapterConsent",
                                                         "SetRequestConfiguration", "SetRaiseEventsOnMainThread",
                                                         "Initialize", "LoadAd rewarded r1"}));
}

TEST(AdKindTest, NamesRoundTrip) {
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial})
        EXPECT_EQ(AdKindFromName(AdKindName(kind)), kind);
    // An unknown name gives an empty result and does not fall back to one of the kinds.
    EXPECT_EQ(AdKindFromName("video"), std::nullopt);
}

}  // namespace
}  // namespace furrow
