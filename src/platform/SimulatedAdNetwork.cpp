/*
 * Imitates an ad network on a simulated clock. Calls from the game are recorded, and those that
 * need an answer put a closure into pending; Tick advances the clock and runs the closures that
 * have come due. A full-screen ad goes from Loaded to Showing to Used, and Destroy ends it from
 * any of these states. The game owns the views and ads: the network and its closures hold weak
 * references, and the objects point back through a raw pointer that the network's destructor
 * clears.
 */
#include "platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/Debug.h"

namespace furrow {
namespace {
// Float frame times summed over a second land a hair short of it; a wait of 1 s must end on frame 60.
constexpr double timeTolerance = 1e-6;

constexpr int errorNoFill = 3;
constexpr int errorShowFailed = 1;
constexpr int errorAlreadyUsed = 2;
constexpr int errorAnotherAdShowing = 4;

bool IsRewardedKind(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

std::string Describe(std::string_view operation, AdKind kind, const std::string& adUnitId) {
    std::string text(operation);
    text += ' ';
    text += AdKindName(kind);
    text += ' ';
    text += adUnitId;
    return text;
}

// Handlers are copied before they run: a handler may destroy or replace the very ad raising it.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args) {
    Handler copy = handler;
    if (copy) copy(std::forward<Args>(args)...);
}
}  // namespace

// The network must find this object through shared_from_this, so it has to be created by
// make_shared, as CreateBannerView does.
class SimulatedAdNetwork::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(SimulatedAdNetwork* network, std::string adUnitId, AdSize size, AdPosition position)
        : network(network), adUnitId(std::move(adUnitId)), size(size), position(position) {}

    void LoadAd(const AdRequest&) override {
        if (network && !destroyed) network->LoadBanner(*this);
    }
    void Show() override { SetShown(true, "Show"); }
    void Hide() override { SetShown(false, "Hide"); }
    void Destroy() override {
        if (destroyed) return;
        // Set before the network is told, so a second Destroy returns early and the call is
        // recorded once.
        destroyed = true;
        if (network) network->ForgetBanner(*this);
    }

    SimulatedAdNetwork* network;
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    // Starts true, so a banner becomes visible as soon as a load succeeds, without a call to Show.
    bool shown = true;
    bool loaded = false;
    bool destroyed = false;

private:
    void SetShown(bool on, std::string_view operation) {
        if (!network || destroyed) return;
        shown = on;
        network->Record(Describe(operation, AdKind::Banner, adUnitId));
    }
};

class SimulatedAdNetwork::Ad final : public FullScreenAd, public std::enable_shared_from_this<Ad> {
public:
    enum class State { Loaded, Showing, Used, Destroyed };

    Ad(SimulatedAdNetwork* network, AdKind kind, std::string adUnitId)
        : network(network), kind(kind), adUnitId(std::move(adUnitId)) {}

    AdKind Kind() const override { return kind; }
    const std::string& AdUnitId() const override { return adUnitId; }
    bool CanShowAd() const override { return network && state == State::Loaded; }
    void Destroy() override {
        if (state == State::Destroyed) return;
        state = State::Destroyed;
        if (network) network->ForgetAd(*this);
    }

    SimulatedAdNetwork* network;
    AdKind kind;
    std::string adUnitId;
    State state = State::Loaded;
    // Bumped by an early close so the pending self-close of the same show is void.
    std::uint64_t showToken = 0;
    // Held from an accepted Show until FinishShow takes it out; a refused Show never stores it.
    RewardCallback onUserEarnedReward;

protected:
    void ShowAd(RewardCallback onReward) override {
        if (network) network->ShowAd(*this, std::move(onReward));
    }
};

SimulatedAdNetwork::SimulatedAdNetwork() = default;

// Views and ads still held elsewhere would otherwise keep a dangling pointer; their methods test
// network for null.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    for (auto& weak : banners)
        if (auto banner = weak.lock()) banner->network = nullptr;
    for (auto& weak : ads)
        if (auto ad = weak.lock()) ad->network = nullptr;
}

void SimulatedAdNetwork::Initialize(std::function<void()> onInitializationComplete) {
    ++initializeCalls;
    Record("Initialize");
    Schedule(0, [this, onComplete = std::move(onInitializationComplete)] {
        // Set before the handler runs, so that the handler already sees IsInitialized() as true.
        initialized = true;
        Raise(onComplete);
    });
}

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration = configuration;
    Record("SetRequestConfiguration");
}

void SimulatedAdNetwork::SetFirstAdapterConsent(const FirstAdapterConsent& consent) {
    firstAdapterConsent = consent;
    Record("SetFirstAdapterConsent");
}

void SimulatedAdNetwork::SetSecondAdapterConsent(const SecondAdapterConsent& consent) {
    secondAdapterConsent = consent;
    Record("SetSecondAdapterConsent");
}

void SimulatedAdNetwork::SetRaiseEventsOnMainThread(bool onMainThread) {
    raiseEventsOnMainThread = onMainThread;
    Record("SetRaiseEventsOnMainThread");
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(std::string adUnitId, AdSize size,
                                                                 AdPosition position) {
    Record("CreateBannerView " + adUnitId);
    auto banner = std::make_shared<Banner>(this, std::move(adUnitId), size, position);
    // Expired entries are pruned on each creation, so views dropped without Destroy do not pile
    // up.
    std::erase_if(banners, [](const auto& weak) { return weak.expired(); });
    banners.push_back(banner);
    return banner;
}

void SimulatedAdNetwork::LoadInterstitialAd(std::string adUnitId, const AdRequest&, LoadCallback onLoaded) {
    Load(AdKind::Interstitial, std::move(adUnitId), std::move(onLoaded));
}

void SimulatedAdNetwork::LoadRewardedAd(std::string adUnitId, const AdRequest&, LoadCallback onLoaded) {
    Load(AdKind::Rewarded, std::move(adUnitId), std::move(onLoaded));
}

void SimulatedAdNetwork::LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest&, LoadCallback onLoaded) {
    Load(AdKind::RewardedInterstitial, std::move(adUnitId), std::move(onLoaded));
}

void SimulatedAdNetwork::Tick(float unscaledDeltaSeconds) {
    // A negative frame time counts as zero: the clock never runs backwards.
    now += std::max(0.0f, unscaledDeltaSeconds);
    const std::uint64_t horizon = nextSeq;
    std::vector<Pending> due;
    // Due items leave pending before any handler runs. Handlers may therefore schedule more work
    // without disturbing this walk, and what they add waits for a later call.
    std::erase_if(pending, [&](Pending& item) {
        if (item.seq >= horizon || item.dueAt > now + timeTolerance) return false;
        due.push_back(std::move(item));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        // Equal times fall back to request order. With showSeconds at 0, the opened and closed
        // events of one Show are due at the same time, and opened still comes first because it was
        // scheduled first.
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.seq < b.seq;
    });
    for (auto& item : due) {
        // Caught per item, because the rest of due has already left pending and would be lost if
        // the exception ended the loop.
        try {
            item.raise();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("[ads] event handler failed: ") + error.what());
        }
    }
}

void SimulatedAdNetwork::CloseShownAd() {
    auto ad = shownAd.lock();
    if (!ad || ad->state != Ad::State::Showing) return;
    // The new token voids the close that ShowAd queued. If the show began with token 0, this makes
    // it 1, and the queued FinishShow carrying 0 returns without effect. A second press before the
    // Tick makes it 2 and voids the first press in turn, so the ad still closes once.
    const std::uint64_t token = ++ad->showToken;
    Schedule(0, [this, weak = std::weak_ptr<Ad>(ad), token] { FinishShow(weak, token, false); });
}

std::vector<SimulatedBannerState> SimulatedAdNetwork::Banners() const {
    std::vector<SimulatedBannerState> states;
    for (const auto& weak : banners) {
        auto banner = weak.lock();
        if (!banner || banner->destroyed) continue;
        states.push_back({banner.get(), banner->adUnitId, banner->size, banner->position, banner->shown,
                          banner->loaded});
    }
    return states;
}

bool SimulatedAdNetwork::IsVisible(const BannerView& view) const {
    // Compares addresses, so a view made by another network, or one already destroyed, gives
    // false.
    for (const auto& state : Banners())
        if (state.view == &view) return state.Visible();
    return false;
}

int SimulatedAdNetwork::VisibleBannerCount() const {
    const auto states = Banners();
    return int(std::count_if(states.begin(), states.end(), [](const auto& state) { return state.Visible(); }));
}

const FullScreenAd* SimulatedAdNetwork::ShownAd() const {
    auto ad = shownAd.lock();
    return ad && ad->state == Ad::State::Showing ? ad.get() : nullptr;
}

void SimulatedAdNetwork::Schedule(double delaySeconds, std::function<void()> raise) {
    // A delay of zero or less is due at the current time, so even a Tick of 0 seconds raises it.
    // With the clock at 2.0, a delay of 0.5 is due at 2.5.
    pending.push_back({now + std::max(0.0, delaySeconds), nextSeq++, std::move(raise)});
}

void SimulatedAdNetwork::Load(AdKind kind, std::string adUnitId, LoadCallback onLoaded) {
    ++loadRequests[kind];
    Record(Describe("LoadAd", kind, adUnitId));
    Schedule(settings.loadLatencySeconds, [this, kind, adUnitId = std::move(adUnitId),
                                           onLoaded = std::move(onLoaded)] { AnswerLoad(kind, adUnitId, onLoaded); });
}

void SimulatedAdNetwork::AnswerLoad(AdKind kind, const std::string& adUnitId, const LoadCallback& onLoaded) {
    if (!settings.fills[kind]) {
        const AdError error{errorNoFill, "No fill."};
        // The error is a local: the handler may use the pointer during the call but must not keep
        // it.
        Raise(onLoaded, nullptr, &error);
        return;
    }
    auto ad = std::make_shared<Ad>(this, kind, adUnitId);
    std::erase_if(ads, [](const auto& weak) { return weak.expired(); });
    ads.push_back(ad);
    // The handler has to keep the shared pointer it receives. The network stores only a weak one,
    // so an ad nobody keeps is gone after this call.
    Raise(onLoaded, std::move(ad), nullptr);
}

void SimulatedAdNetwork::LoadBanner(Banner& banner) {
    ++loadRequests[AdKind::Banner];
    Record(Describe("LoadAd", AdKind::Banner, banner.adUnitId));
    // The weak reference lets a view dropped during the wait disappear; its load then gets no
    // answer.
    Schedule(settings.loadLatencySeconds,
             [this, weak = std::weak_ptr<Banner>(banner.shared_from_this())] { AnswerBannerLoad(weak); });
}

void SimulatedAdNetwork::AnswerBannerLoad(const std::weak_ptr<Banner>& weakBanner) {
    auto banner = weakBanner.lock();
    if (!banner || banner->destroyed) return;
    if (settings.fills[AdKind::Banner]) {
        banner->loaded = true;
        Raise(banner->onBannerAdLoaded);
    } else {
        // loaded is not reset, so a banner filled by an earlier load stays visible when a later
        // load fails.
        Raise(banner->onBannerAdLoadFailed, AdError{errorNoFill, "No fill."});
    }
}

void SimulatedAdNetwork::ShowAd(Ad& ad, FullScreenAd::RewardCallback onUserEarnedReward) {
    ++showRequests[ad.kind];
    Record(Describe("Show", ad.kind, ad.adUnitId));
    // Tested before the other refusals, so showing the ad that is already on screen reports
    // "already shown" rather than "another ad". Requests are counted and recorded above, refused
    // ones included.
    if (ad.state != Ad::State::Loaded) return FailShow(ad, {errorAlreadyUsed, "The ad has already been shown."});
    if (ShownAd()) return FailShow(ad, {errorAnotherAdShowing, "Another ad is showing."});
    if (settings.showFails) return FailShow(ad, {errorShowFailed, "The ad failed to show."});

    ad.state = Ad::State::Showing;
    ad.onUserEarnedReward = std::move(onUserEarnedReward);
    auto shared = ad.shared_from_this();
    shownAd = shared;
    // Fixed now and carried by the closure, so changing the early-close setting during the show
    // does not alter its outcome.
    const bool paysReward = IsRewardedKind(ad.kind) && !settings.userClosesRewardedEarly;
    std::weak_ptr<Ad> weak = shared;
    Schedule(0, [weak] {
        auto opened = weak.lock();
        // An ad destroyed before the Tick raises no opened event.
        if (opened && opened->state == Ad::State::Showing) Raise(opened->onAdFullScreenContentOpened);
    });
    // Carries the token of this show, to be compared on arrival. A Show at clock 10 with
    // showSeconds at 2 finishes on the first Tick that reaches 12.
    Schedule(settings.showSeconds,
             [this, weak, token = ad.showToken, paysReward] { FinishShow(weak, token, paysReward); });
}

void SimulatedAdNetwork::FailShow(Ad& ad, AdError error) {
    // A destroyed ad stays silent; a fresh one is used up by the failed attempt.
    if (ad.state == Ad::State::Destroyed) return;
    // Only a Loaded ad is used up; a refused second Show of the ad on screen leaves it Showing,
    // and its close still follows.
    if (ad.state == Ad::State::Loaded) ad.state = Ad::State::Used;
    Schedule(0, [weak = std::weak_ptr<Ad>(ad.shared_from_this()), error = std::move(error)] {
        auto failed = weak.lock();
        if (failed && failed->state != Ad::State::Destroyed) Raise(failed->onAdFullScreenContentFailed, error);
    });
}

void SimulatedAdNetwork::FinishShow(const std::weak_ptr<Ad>& weakAd, std::uint64_t showToken, bool paysReward) {
    auto ad = weakAd.lock();
    // Both the timed close and the early one arrive here; whichever is stale, or finds the ad
    // destroyed, stops at this test.
    if (!ad || ad->state != Ad::State::Showing || ad->showToken != showToken) return;
    // The ad gives up the screen before any handler runs, so the reward or closed handler can show
    // another ad at once.
    ad->state = Ad::State::Used;
    if (shownAd.lock() == ad) shownAd.reset();
    auto onReward = std::exchange(ad->onUserEarnedReward, nullptr);
    // The amount is read from settings at this point, not at Show.
    if (paysReward && onReward) onReward(settings.reward);
    // The reward handler may have destroyed the ad, in which case no closed event follows.
    if (ad->state != Ad::State::Destroyed) Raise(ad->onAdFullScreenContentClosed);
}

void SimulatedAdNetwork::ForgetAd(Ad& ad) {
    Record(Describe("Destroy", ad.kind, ad.adUnitId));
    // Frees the screen for the next Show. The state is already Destroyed here, so the pending
    // finish pays no reward and raises no closed event.
    if (shownAd.lock().get() == &ad) shownAd.reset();
}

void SimulatedAdNetwork::ForgetBanner(Banner& banner) {
    Record(Describe("Destroy", AdKind::Banner, banner.adUnitId));
    std::erase_if(banners, [&](const auto& weak) {
        auto live = weak.lock();
        return !live || live.get() == &banner;
    });
}

}  // namespace furrow
