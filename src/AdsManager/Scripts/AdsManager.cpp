#include "AdsManager/Scripts/AdsManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "AdsManager/Scripts/BannerAdCodec.h"
#include "AdsManager/Scripts/PanelSwitch.h"
#include "AdsManager/Scripts/RewardDispatch.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Handle.h"
#include "platform/PersistentSingleton.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// Gives each kind its entry in loadRequests_, which has three; the default branch takes the
// rewarded interstitial and keeps the result within 0 to 2.
int KindIndex(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return 0;
        case AdKind::Rewarded: return 1;
        default: return 2;
    }
}

// The retry schedule calls the load operations by these names.
const char* LoadOperation(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "LoadInterstitialAd";
        case AdKind::Rewarded: return "LoadRewardedAd";
        default: return "LoadRewardedInterstitialAd";
    }
}

}  // namespace

AdsManager* AdsManager::Instance() {
    const bool existed = instance != nullptr;
    AdsManager* ads = PersistentSingleton<AdsManager>::Instance(instance, "AdsManager");
    if (!existed) ads->sceneless_ = true;
    return ads;
}

void AdsManager::SetNotice(GameObject* panel, bool active, const char* field) {
    // A run started past the consent scene (--level N) has a service without its scene values:
    // there is no notice to show, which is no fault of the scene.
    if (!panel && sceneless_) return;
    SetPanelActive(*this, panel, active, field);
}

// A copy that fails to claim the instance only marks itself, so it neither changes the global
// settings nor, later in OnDestroy, clears the pointer to the first one.
void AdsManager::Awake() {
    duplicate_ = !PersistentSingleton<AdsManager>::Claim(instance, *this);
    if (duplicate_) return;
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Services::Ads().SetRaiseEventsOnMainThread(true);
}

// Only the registered instance cleans up. Views and ads are destroyed explicitly before their
// pointers are dropped; an ad that arrives afterwards is destroyed by the callback made in Load.
void AdsManager::OnDestroy() {
    if (duplicate_ || instance != this) return;
    instance = nullptr;
    for (BannerAd& slot : bannerAd) slot.DestroyBanner();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial}) {
        if (auto& held = Held(kind)) held->Destroy();
        Held(kind).reset();
    }
}

// Consent flags and request configuration are sent on each call, ahead of the sdkStarted_ test, so
// a changed choice still reaches a network that is already running.
void AdsManager::InitializeAdSdk(bool IsAdsPersonalizationAllowed) {
    const bool p = IsAdsPersonalizationAllowed;
    AdNetwork& ads = Services::Ads();
    ads.SetFirstAdapterConsent({.hasUserConsent = p, .doNotSell = !p, .ageRestrictedUser = !p});
    ads.SetSecondAdapterConsent({.ccpaStatus = p, .gdprStatus = true, .consentMessageVersion = "v1.0.0"});
    RequestConfiguration configuration;
    configuration.maxAdContentRating = "MA";
    configuration.tagForChildDirectedTreatment = false;
    configuration.tagForUnderAgeOfConsent = false;
    ads.SetRequestConfiguration(configuration);

    // Consent may be handed over again, but the network starts once per run.
    if (sdkStarted_) return;
    // Set before Initialize rather than in its callback, so a second call made while start-up is
    // under way does not start the network again.
    sdkStarted_ = true;
    Handle<AdsManager> self(this);
    ads.Initialize([self] {
        if (!self) return;
        for (BannerAd& slot : self->bannerAd) slot.LoadBannerAd();
        self->LoadInterstitialAd();
        self->LoadRewardedAd();
        self->LoadRewardedInterstitialAd();
    });
}

void AdsManager::ShowBanner(int BannerIndex) {
    // The sign is tested before the cast to an unsigned type. With two slots, 0 and 1 pass while
    // -1 and 2 do nothing.
    if (BannerIndex >= 0 && static_cast<std::size_t>(BannerIndex) < bannerAd.size()) bannerAd[BannerIndex].ShowBanner();
}

void AdsManager::HideBanner(int BannerIndex) {
    if (BannerIndex >= 0 && static_cast<std::size_t>(BannerIndex) < bannerAd.size()) bannerAd[BannerIndex].HideBanner();
}

void AdsManager::DestroyBanner(int BannerIndex) {
    if (BannerIndex >= 0 && static_cast<std::size_t>(BannerIndex) < bannerAd.size()) bannerAd[BannerIndex].DestroyBanner();
}

// Offline, AfterAd sets IsMoveOn at once, so a caller polling MoveOnAfterAd is released instead of
// waiting for an ad that cannot come.
void AdsManager::ShowInterstitial() {
    if (!Online()) {
        AfterAd();
        return;
    }
    // A second request restarts the notice instead of running two notices side by side.
    if (interstitialSequence_) StopCoroutine(interstitialSequence_);
    interstitialSequence_ = StartCoroutine(InterstitialHandler());
}

Sequence AdsManager::InterstitialHandler() {
    IsMoveOn = false;
    SetNotice(AdMayAppearPanel, true, "AdMayAppearPanel");
    co_await WaitForSecondsRealtime(1);
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();  // closed or failed runs AfterAd
    } else {
        AfterAd();
        LoadInterstitialAd();
    }
}

bool AdsManager::MoveOnAfterAd() { return IsMoveOn; }

void AdsManager::AfterAd() {
    SetNotice(AdMayAppearPanel, false, "AdMayAppearPanel");
    IsMoveOn = true;
}

void AdsManager::LoadInterstitialAd() { Load(AdKind::Interstitial); }
void AdsManager::LoadRewardedAd() { Load(AdKind::Rewarded); }
void AdsManager::LoadRewardedInterstitialAd() { Load(AdKind::RewardedInterstitial); }

std::shared_ptr<FullScreenAd>& AdsManager::Held(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return interstitialAd;
        case AdKind::Rewarded: return rewardedAd;
        default: return rewardedInterstitialAd;
    }
}

std::int32_t& AdsManager::Attempts(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return ReloadInterstitialAdAttempts;
        case AdKind::Rewarded: return ReloadRewardedAdAttempts;
        default: return ReloadRewardedInterstitialAdAttempts;
    }
}

// Drops the held ad before asking for another, so each kind holds at most one. The request number
// travels with the callback: if request 4 is under way and Load runs again, the counter becomes 5
// and OnLoaded discards the answer to 4.
void AdsManager::Load(AdKind kind) {
    if (auto& held = Held(kind)) {
        held->Destroy();
        held.reset();
    }
    // Only the newest request of a kind counts: an older answer still on its way is dropped.
    const std::uint64_t request = ++loadRequests_[KindIndex(kind)];
    Handle<AdsManager> self(this);
    auto answer = [self, kind, request](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        if (!self) {
            if (ad) ad->Destroy();
            return;
        }
        self->OnLoaded(kind, request, std::move(ad), error);
    };
    AdNetwork& ads = Services::Ads();
    switch (kind) {
        case AdKind::Interstitial: ads.LoadInterstitialAd(InterstitialAdId, AdRequest{}, std::move(answer)); break;
        case AdKind::Rewarded: ads.LoadRewardedAd(RewardedAdId, AdRequest{}, std::move(answer)); break;
        default: ads.LoadRewardedInterstitialAd(RewardedInterstitialAdId, AdRequest{}, std::move(answer)); break;
    }
}

void AdsManager::OnLoaded(AdKind kind, std::uint64_t request, std::shared_ptr<FullScreenAd> ad, const AdError* error) {
    if (request != loadRequests_[KindIndex(kind)]) {
        if (ad) ad->Destroy();
        return;
    }
    const char* operation = LoadOperation(kind);
    // Clears a retry still waiting under this name; left in place after a success, it would call
    // Load and throw away the ad stored below.
    CancelInvoke(operation);
    if (!ad || error) {
        if (ad) ad->Destroy();
        std::int32_t& attempts = Attempts(kind);
        if (attempts < INT32_MAX) ++attempts;
        // The wait doubles up to a cap: the first failure gives 1 << 1 = 2 s, the third 8 s, the
        // sixth 64 s, and later ones stay at 64 s.
        const double delay = static_cast<double>(1 << std::min(6, attempts));
        Debug::Log(std::string(AdKindName(kind)) + " ad failed to load (" + (error ? error->message : "no ad") +
                   "), retrying in " + std::to_string(static_cast<int>(delay)) + " s");
        Invoke(operation, delay, [this, kind] { Load(kind); });
        return;
    }
    // A success starts the schedule over, so the next failure waits 2 s again.
    Attempts(kind) = 0;
    Held(kind) = ad;
    switch (kind) {
        case AdKind::Interstitial: RegisterInterstitialAdEventHandlers(*ad); break;
        case AdKind::Rewarded: RegisterRewardedAdEventHandlers(*ad); break;
        default: RegisterRewardedInterstititialAdEventHandlers(*ad); break;
    }
}

void AdsManager::RegisterInterstitialAdEventHandlers(FullScreenAd& ad) {
    Handle<AdsManager> self(this);
    // Closing and failing to show end the same way: the notice goes and the caller is released
    // first, then the replacement is requested.
    auto done = [self] {
        if (!self) return;
        self->AfterAd();
        self->LoadInterstitialAd();
    };
    ad.onAdFullScreenContentClosed = done;
    ad.onAdFullScreenContentFailed = [done](const AdError&) { done(); };
}

void AdsManager::RegisterRewardedAdEventHandlers(FullScreenAd& ad) {
    Handle<AdsManager> self(this);
    // Only reloads; the reward itself arrives through the callback passed to Show in
    // ShowRewardedKind.
    auto done = [self] {
        if (self) self->LoadRewardedAd();
    };
    ad.onAdFullScreenContentClosed = done;
    ad.onAdFullScreenContentFailed = [done](const AdError&) { done(); };
}

void AdsManager::RegisterRewardedInterstititialAdEventHandlers(FullScreenAd& ad) {
    Handle<AdsManager> self(this);
    auto done = [self] {
        if (self) self->LoadRewardedInterstitialAd();
    };
    ad.onAdFullScreenContentClosed = done;
    ad.onAdFullScreenContentFailed = [done](const AdError&) { done(); };
}

// Here a result of true comes only from the network's reward callback. When no ad is held, it
// cannot be shown or the device is offline, the current reason gets false at once and a new ad is
// requested.
void AdsManager::ShowRewardedKind(std::shared_ptr<FullScreenAd>& held, AdKind kind) {
    if (held && held->CanShowAd() && Online()) {
        Handle<AdsManager> self(this);
        held->Show([self](const Reward&) {
            if (self) self->RewardedVideoAdResult(true);
        });
        return;
    }
    RewardedVideoAdResult(false);
    Load(kind);
}

void AdsManager::ShowRewardedVideoAd() { ShowRewardedKind(rewardedAd, AdKind::Rewarded); }

void AdsManager::ShowRewardedInterstitialAd() { ShowRewardedKind(rewardedInterstitialAd, AdKind::RewardedInterstitial); }

bool AdsManager::IsRewardedInterstitialAdNull() { return !rewardedInterstitialAd; }

void AdsManager::RewardedVideoAdResult(bool watched) {
    const std::string reason = RewardedAdFor;  // a handler may ask for the next video
    // A handler whose owner is gone is logged; the report and the reload after it still happen.
    engine().Guard(*this, "RewardedVideoAdResult " + reason,
                   [&] { RewardDispatch::Run(reason, watched, *this); });
    if (watched) FirebaseManager::Instance()->RewardedAdWatchedFor(reason);
}

Sequence AdsManager::CheckInternetConnectionCo() {
    // One wait at a time: a second would remember the frozen scale and never unfreeze.
    if (Online() || waitingForInternet_) co_return;
    waitingForInternet_ = true;
    const float remembered = Time::timeScale();
    Time::SetTimeScale(0);
    SetNotice(NoInternetPopup, true, "NoInternetPopup");
    WaitUntil online{[] { return Online(); }};
    co_await online;
    SetNotice(NoInternetPopup, false, "NoInternetPopup");
    Time::SetTimeScale(remembered);
    waitingForInternet_ = false;
}

void AdsManager::ShowPrivacyPolicy() {
    // The opener accepts http and https addresses only and never goes through a shell.
    Application::OpenURL(PrivacyPolicyLink);
}

// Held ads, request numbers and the guard flags are left out of the registered fields; they are
// state of the running service.
void AdsManager::Register(TypeRegistry& registry) {
    registry.Add<AdsManager>("AdsManager")
        .Field("bannerAd", &AdsManager::bannerAd)
        .Field("InterstitialAdId", &AdsManager::InterstitialAdId)
        .Field("RewardedAdId", &AdsManager::RewardedAdId)
        .Field("RewardedInterstitialAdId", &AdsManager::RewardedInterstitialAdId)
        .Field("AdMayAppearPanel", &AdsManager::AdMayAppearPanel)
        .Field("PrivacyPolicyLink", &AdsManager::PrivacyPolicyLink)
        .Field("NoInternetPopup", &AdsManager::NoInternetPopup)
        .Field("RewardedAdFor", &AdsManager::RewardedAdFor)
        .Field("ReloadInterstitialAdAttempts", &AdsManager::ReloadInterstitialAdAttempts)
        .Field("IsMoveOn", &AdsManager::IsMoveOn)
        .Field("ReloadRewardedAdAttempts", &AdsManager::ReloadRewardedAdAttempts)
        .Field("ReloadRewardedInterstitialAdAttempts", &AdsManager::ReloadRewardedInterstitialAdAttempts)
        .Op("InitializeAdSdk", &AdsManager::InitializeAdSdk)
        .Op("ShowBanner", &AdsManager::ShowBanner)
        .Op("HideBanner", &AdsManager::HideBanner)
        .Op("DestroyBanner", &AdsManager::DestroyBanner)
        .Op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Op("MoveOnAfterAd", &AdsManager::MoveOnAfterAd)
        .Op("AfterAd", &AdsManager::AfterAd)
        .Op("LoadInterstitialAd", &AdsManager::LoadInterstitialAd)
        .Op("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Op("LoadRewardedInterstitialAd", &AdsManager::LoadRewardedInterstitialAd)
        .Op("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd)
        .Op("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
        .Op("IsRewardedInterstitialAdNull", &AdsManager::IsRewardedInterstitialAdNull)
        .Op("RewardedVideoAdResult", &AdsManager::RewardedVideoAdResult)
        .Op("CheckInternetConnectionCo", &AdsManager::CheckInternetConnectionCo)
        .Op("ShowPrivacyPolicy", &AdsManager::ShowPrivacyPolicy);
}

}  // namespace furrow
