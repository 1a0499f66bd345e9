#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AdsManager/Scripts/BannerAd.h"
#include "platform/AdNetwork.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class TypeRegistry;

/// The one place the game talks to the ad network: consent and start-up of the network, the
/// banner slots, interstitials behind a short notice, rewarded ads and their reward dispatch,
/// reloads on a doubling retry schedule, and the privacy policy link. Lives for the whole run.
class AdsManager : public Component {
public:
    static inline AdsManager* instance = nullptr;

    /// The live service; creates an "AdsManager" object with the component when there is none.
    static AdsManager* Instance();

    std::vector<BannerAd> bannerAd;
    std::string InterstitialAdId;
    std::string RewardedAdId;
    std::string RewardedInterstitialAdId;
    std::shared_ptr<FullScreenAd> interstitialAd;
    std::shared_ptr<FullScreenAd> rewardedAd;
    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;
    Handle<GameObject> AdMayAppearPanel;
    std::string PrivacyPolicyLink;
    Handle<GameObject> NoInternetPopup;
    std::string RewardedAdFor = "None";
    std::int32_t ReloadInterstitialAdAttempts = 0;
    bool IsMoveOn = false;
    std::int32_t ReloadRewardedAdAttempts = 0;
    std::int32_t ReloadRewardedInterstitialAdAttempts = 0;

    /// Consent flags, request configuration and network start-up; the network starts once per run.
    void InitializeAdSdk(bool IsAdsPersonalizationAllowed);

    /// Slot operations; an index outside the slot list is ignored.
    void ShowBanner(int BannerIndex);
    void HideBanner(int BannerIndex);
    void DestroyBanner(int BannerIndex);

    /// Online: the notice, then the interstitial if one can be shown. Offline: moves on at once.
    void ShowInterstitial();
    /// Whether a caller waiting after ShowInterstitial may go on.
    bool MoveOnAfterAd();
    /// Hides the notice and lets the waiting caller go on.
    void AfterAd();

    /// Each drops the held ad of its kind and requests a new one.
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    /// Shows the held rewarded ad (dispatch on reward) or dispatches "not available" and reloads.
    void ShowRewardedVideoAd();
    /// The same for the rewarded interstitial.
    void ShowRewardedInterstitialAd();
    /// True while no rewarded interstitial is held.
    bool IsRewardedInterstitialAdNull();
    /// Hands a rewarded result to the screen that set RewardedAdFor; reports watched ones.
    void RewardedVideoAdResult(bool watched);

    /// Freezes the game behind the no-internet pop-up until the device is online again.
    Sequence CheckInternetConnectionCo();
    /// Opens PrivacyPolicyLink in the browser (http and https only).
    void ShowPrivacyPolicy();

    void Awake() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    void RegisterInterstitialAdEventHandlers(FullScreenAd& ad);
    void RegisterRewardedAdEventHandlers(FullScreenAd& ad);
    void RegisterRewardedInterstititialAdEventHandlers(FullScreenAd& ad);
    Sequence InterstitialHandler();

    void Load(AdKind kind);
    void OnLoaded(AdKind kind, std::uint64_t request, std::shared_ptr<FullScreenAd> ad, const AdError* error);
    void ShowRewardedKind(std::shared_ptr<FullScreenAd>& held, AdKind kind);
    std::shared_ptr<FullScreenAd>& Held(AdKind kind);
    std::int32_t& Attempts(AdKind kind);
    // Shows or hides a notice panel of the scene's service values.
    void SetNotice(GameObject* panel, bool active, const char* field);

    bool duplicate_ = false;
    bool sceneless_ = false;  // made by Instance, with none of the scene's values
    bool sdkStarted_ = false;
    bool waitingForInternet_ = false;
    SequenceHandle interstitialSequence_;
    std::uint64_t loadRequests_[3] = {0, 0, 0};
};

}  // namespace furrow
