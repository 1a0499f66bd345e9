#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/RecentList.h"

namespace furrow {

/// One value per ad kind, indexed by AdKind.
template <class T>
struct PerAdKind {
    /// The value for each kind.
    T banner{};
    T interstitial{};
    T rewarded{};
    T rewardedInterstitial{};

    /// The value for kind.
    T& operator[](AdKind kind) {
        switch (kind) {
            case AdKind::Banner: return banner;
            case AdKind::Interstitial: return interstitial;
            case AdKind::Rewarded: return rewarded;
            case AdKind::RewardedInterstitial: break;
        }
        return rewardedInterstitial;
    }
    /// The value for kind.
    const T& operator[](AdKind kind) const { return const_cast<PerAdKind&>(*this)[kind]; }
};

/// How the simulated network behaves; may be changed at any time. Latency and show length are
/// read when a request is made, fill when the load answers, failure and early close at Show.
struct SimulatedAdSettings {
    /// Whether a load of that kind finds an ad.
    PerAdKind<bool> fills{true, true, true, true};
    /// Seconds of ticks from a load request to its answer.
    float loadLatencySeconds = 0.5f;
    /// Seconds of ticks a shown ad stays up before it closes by itself; 0 closes on the next tick.
    float showSeconds = 2.0f;
    /// Whether every Show answers failed-to-show instead of opening.
    bool showFails = false;
    /// Whether the user closes rewarded kinds before the reward is earned.
    bool userClosesRewardedEarly = false;
    /// What a watched rewarded ad pays.
    Reward reward{"coins", 10};
};

/// A live banner view as the simulated network sees it.
struct SimulatedBannerState {
    /// The view, for identity only.
    const BannerView* view = nullptr;
    /// Unit, size and position as created.
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    /// Whether the holder last asked for it to be on screen.
    bool shown = true;
    /// Whether an ad has loaded into it.
    bool loaded = false;

    /// On screen: shown and holding an ad.
    bool Visible() const { return shown && loaded; }
};

/// The ad network used on the desktop, headless and in tests: no threads, no wall time.
/// Time advances only through Tick, and every answer is raised from inside Tick, in order of due
/// time, then of request; an answer requested during a Tick is raised on a later Tick at the
/// earliest. A Show opens on the next Tick and, settings.showSeconds after the Show, pays the
/// reward (rewarded kinds not closed early) and then closes; a Show that cannot open (showFails,
/// ad already used, another ad up) answers failed on the next Tick and uses the ad up.
/// Exceptions from handlers are logged ("[ads] ...") and the other answers go on.
/// Views and ads that outlive the network turn inert: their operations do nothing.
class SimulatedAdNetwork final : public AdNetwork {
public:
    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    /// Fill, latency, show length and failures; public so tests and scripts can change them.
    SimulatedAdSettings settings;

    /// Completion raised on the next Tick.
    void Initialize(std::function<void()> onInitializationComplete) override;
    /// Recorded; read back with GetRequestConfiguration.
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    /// Recorded; read back with GetFirstAdapterConsent.
    void SetFirstAdapterConsent(const FirstAdapterConsent& consent) override;
    /// Recorded; read back with GetSecondAdapterConsent.
    void SetSecondAdapterConsent(const SecondAdapterConsent& consent) override;
    /// Recorded; this network raises everything from Tick on the caller's thread either way.
    void SetRaiseEventsOnMainThread(bool onMainThread) override;

    /// A shown view with no ad; its loads answer after settings.loadLatencySeconds.
    std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, AdPosition position) override;
    /// Answers after settings.loadLatencySeconds: an ad, or "No fill." when interstitials do not fill.
    void LoadInterstitialAd(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded) override;
    /// As LoadInterstitialAd, for rewarded ads.
    void LoadRewardedAd(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded) override;
    /// As LoadInterstitialAd, for rewarded interstitials.
    void LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded) override;

    /// Advances the network's clock and raises every answer now due.
    void Tick(float unscaledDeltaSeconds) override;

    /// The user presses the close control of the shown ad: it closes on the next Tick and a
    /// rewarded kind pays nothing. Nothing happens when no ad is up.
    void CloseShownAd();

    /// Whether an initialisation completion has been raised.
    bool IsInitialized() const { return initialized; }
    /// How many times Initialize was called.
    int InitializeCalls() const { return initializeCalls; }
    /// The last configuration handed over, or none.
    const std::optional<RequestConfiguration>& GetRequestConfiguration() const { return requestConfiguration; }
    /// The first adapter's last consent settings, or none.
    const std::optional<FirstAdapterConsent>& GetFirstAdapterConsent() const { return firstAdapterConsent; }
    /// The second adapter's last consent settings, or none.
    const std::optional<SecondAdapterConsent>& GetSecondAdapterConsent() const { return secondAdapterConsent; }
    /// The last main-thread option handed over, or none.
    std::optional<bool> RaisesEventsOnMainThread() const { return raiseEventsOnMainThread; }

    /// Load requests made for kind (banner: LoadAd calls on views).
    int LoadRequests(AdKind kind) const { return loadRequests[kind]; }
    /// Show calls made for a full-screen kind, failed ones included.
    int ShowRequests(AdKind kind) const { return showRequests[kind]; }
    /// Live (not destroyed, still held) banner views in creation order.
    std::vector<SimulatedBannerState> Banners() const;
    /// Whether view is live, shown and holding an ad.
    bool IsVisible(const BannerView& view) const;
    /// How many live banner views are on screen.
    int VisibleBannerCount() const;
    /// The full-screen ad on screen from its Show until its close or failure, or null.
    const FullScreenAd* ShownAd() const;
    /// Calls kept for Calls(): a long game makes thousands, every load and show.
    static constexpr std::size_t kCallLimit = 1000;
    /// The latest kCallLimit calls the game made, in order: "Initialize", "LoadAd interstitial UNIT",
    /// "Hide banner UNIT", ...
    std::vector<std::string> Calls() const { return calls.ToVector(); }
    /// Forgets the call list (counters stay).
    void ClearCalls() { calls.clear(); }
    /// Seconds of ticks so far.
    double Now() const { return now; }

private:
    class Banner;
    class Ad;

    struct Pending {
        double dueAt;
        std::uint64_t seq;
        std::function<void()> raise;
    };

    void Schedule(double delaySeconds, std::function<void()> raise);
    void Record(std::string call) { calls.push_back(std::move(call)); }
    void Load(AdKind kind, std::string adUnitId, LoadCallback onLoaded);
    void AnswerLoad(AdKind kind, const std::string& adUnitId, const LoadCallback& onLoaded);
    void LoadBanner(Banner& banner);
    void AnswerBannerLoad(const std::weak_ptr<Banner>& weakBanner);
    void ShowAd(Ad& ad, FullScreenAd::RewardCallback onUserEarnedReward);
    void FailShow(Ad& ad, AdError error);
    void FinishShow(const std::weak_ptr<Ad>& weakAd, std::uint64_t showToken, bool paysReward);
    void ForgetAd(Ad& ad);
    void ForgetBanner(Banner& banner);

    double now = 0;
    std::uint64_t nextSeq = 0;
    std::vector<Pending> pending;
    std::vector<std::weak_ptr<Banner>> banners;
    std::vector<std::weak_ptr<Ad>> ads;
    std::weak_ptr<Ad> shownAd;

    bool initialized = false;
    int initializeCalls = 0;
    std::optional<RequestConfiguration> requestConfiguration;
    std::optional<FirstAdapterConsent> firstAdapterConsent;
    std::optional<SecondAdapterConsent> secondAdapterConsent;
    std::optional<bool> raiseEventsOnMainThread;
    PerAdKind<int> loadRequests;
    PerAdKind<int> showRequests;
    RecentList<std::string> calls{kCallLimit};
};

}  // namespace furrow
