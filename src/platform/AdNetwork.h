#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// The four ad formats the network serves.
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial };

/// "banner", "interstitial", "rewarded" or "rewarded-interstitial".
inline std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded-interstitial";
    }
    return "?";
}

/// The kind whose AdKindName is name, or none.
inline std::optional<AdKind> AdKindFromName(std::string_view name) {
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial})
        if (AdKindName(kind) == name) return kind;
    return std::nullopt;
}

/// Where a banner sits on screen; the values are the network's own position codes.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// A banner size in density-independent pixels.
struct AdSize {
    /// Width value that asks for the full screen width.
    static constexpr int fullWidth = -1;

    /// Width, or fullWidth.
    int width = 320;
    /// Height; 0 for anchored adaptive, where the network picks it.
    int height = 50;
    /// Anchored adaptive banner for the current orientation.
    bool anchoredAdaptive = false;

    /// The standard banner, 320 x 50.
    static AdSize Banner() { return {320, 50, false}; }
    /// The medium rectangle, 300 x 250.
    static AdSize MediumRectangle() { return {300, 250, false}; }
    /// Any fixed size.
    static AdSize Custom(int width, int height) { return {width, height, false}; }
    /// Anchored adaptive banner for the current orientation at width (or fullWidth).
    static AdSize CurrentOrientationAnchoredAdaptive(int width) { return {width, 0, true}; }

    bool operator==(const AdSize&) const = default;
};

/// Targeting of one ad request; the game sends it empty.
struct AdRequest {
    /// Targeting keywords.
    std::vector<std::string> keywords;
    /// Extra name/value pairs for the network.
    std::vector<std::pair<std::string, std::string>> extras;
};

/// Settings that apply to every later request; an unset tag leaves the choice to the network.
struct RequestConfiguration {
    /// "G", "PG", "T" or "MA"; empty leaves the network's default.
    std::string maxAdContentRating;
    /// Treat requests as directed at children.
    std::optional<bool> tagForChildDirectedTreatment;
    /// Treat the user as under the age of consent.
    std::optional<bool> tagForUnderAgeOfConsent;
    /// Devices that receive test ads.
    std::vector<std::string> testDeviceIds;

    bool operator==(const RequestConfiguration&) const = default;
};

/// Consent settings of the first mediation adapter.
struct FirstAdapterConsent {
    /// The user consented to personalised ads.
    bool hasUserConsent = false;
    /// The user opted out of the sale of personal data.
    bool doNotSell = false;
    /// The user is below the adapter's age limit.
    bool ageRestrictedUser = false;

    bool operator==(const FirstAdapterConsent&) const = default;
};

/// Consent settings of the second mediation adapter.
struct SecondAdapterConsent {
    /// CCPA opt-in status.
    bool ccpaStatus = false;
    /// GDPR consent status.
    bool gdprStatus = false;
    /// Version of the consent message the user saw.
    std::string consentMessageVersion;

    bool operator==(const SecondAdapterConsent&) const = default;
};

/// Why a load or a show did not happen.
struct AdError {
    /// The network's error code.
    int code = 0;
    /// Human-readable reason.
    std::string message;
};

/// What a rewarded ad pays when the user watches it to the end.
struct Reward {
    /// Reward currency, e.g. "coins".
    std::string type;
    /// How much of it.
    double amount = 0;
};

/// A banner slot on screen. Made by AdNetwork::CreateBannerView; the holder owns it.
class BannerView {
public:
    virtual ~BannerView() = default;

    /// Requests an ad into the view; answers later with onBannerAdLoaded or onBannerAdLoadFailed.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Puts the view on screen (it appears once an ad has loaded). New views start shown.
    virtual void Show() = 0;
    /// Takes the view off screen; it keeps its ad.
    virtual void Hide() = 0;
    /// Removes the view for good: off screen, no further events, loads and shows ignored.
    virtual void Destroy() = 0;

    /// Raised when an ad has loaded into the view.
    std::function<void()> onBannerAdLoaded;
    /// Raised when a load found no ad.
    std::function<void(const AdError&)> onBannerAdLoadFailed;
};

/// A loaded interstitial, rewarded or rewarded interstitial ad. Shown at most once.
class FullScreenAd {
public:
    using RewardCallback = std::function<void(const Reward&)>;

    virtual ~FullScreenAd() = default;

    /// Which of the three full-screen kinds this is.
    virtual AdKind Kind() const = 0;
    /// The ad unit it was loaded for.
    virtual const std::string& AdUnitId() const = 0;
    /// True while the ad is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Shows an interstitial; answers with opened then closed, or failed.
    void Show() { ShowAd(nullptr); }
    /// Shows a rewarded kind; onUserEarnedReward runs before closed when the user earns it.
    void Show(RewardCallback onUserEarnedReward) { ShowAd(std::move(onUserEarnedReward)); }
    /// Releases the ad: no further events; a later Show fails.
    virtual void Destroy() = 0;

    /// Raised when the ad covers the screen.
    std::function<void()> onAdFullScreenContentOpened;
    /// Raised when the ad has been dismissed.
    std::function<void()> onAdFullScreenContentClosed;
    /// Raised instead of opened when the ad could not be shown.
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    virtual void ShowAd(RewardCallback onUserEarnedReward) = 0;
};

/// The mobile ad network. Main thread only. Every answer (initialisation, load callbacks, ad
/// events, rewards) is raised later from inside Tick, never from inside the call that caused it,
/// so a handler may freely load, show or destroy ads. Show, Hide and Destroy act at once.
class AdNetwork {
public:
    /// Load answer: an ad and no error, or no ad and the error.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

    virtual ~AdNetwork() = default;

    /// Starts the network; onInitializationComplete is raised once it is ready.
    virtual void Initialize(std::function<void()> onInitializationComplete) = 0;
    /// Replaces the configuration used by every later request.
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    /// Hands the first mediation adapter its consent settings.
    virtual void SetFirstAdapterConsent(const FirstAdapterConsent& consent) = 0;
    /// Hands the second mediation adapter its consent settings.
    virtual void SetSecondAdapterConsent(const SecondAdapterConsent& consent) = 0;
    /// Whether events and callbacks are raised on the engine's main thread.
    virtual void SetRaiseEventsOnMainThread(bool onMainThread) = 0;

    /// A new banner view for adUnitId; shown, with no ad until LoadAd answers.
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    /// Requests an interstitial for adUnitId; onLoaded answers.
    virtual void LoadInterstitialAd(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    /// Requests a rewarded ad for adUnitId; onLoaded answers.
    virtual void LoadRewardedAd(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    /// Requests a rewarded interstitial for adUnitId; onLoaded answers.
    virtual void LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                            LoadCallback onLoaded) = 0;

    /// Called by the engine once per frame on the main thread; raises the answers that are due.
    virtual void Tick(float unscaledDeltaSeconds) = 0;
};

}  // namespace furrow
