#pragma once
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Sequence.h"

namespace furrow {

class TypeRegistry;

/// The full-screen house ad: prepared from the feed manager's chosen entry, shown on request with
/// a close control held back by a real-time countdown; a tap or a close prepares the next one.
class CPInterstitialAd : public Component {
public:
    bool UseCountdownToCloseAd = true;
    float CountdownTime = 3;
    Handle<Image> BgImage;
    Handle<GameObject> AdHolder;
    Handle<Image> AdImage;
    Handle<Button> AdBtn;
    Handle<Button> AdCloseBtn;
    Handle<GameObject> CloseIcon;
    Handle<GameObject> CountdownText;
    std::string AdStoreLink;
    bool IsAdCloseableNow = false;
    bool IsAdLoaded = false;
    SequenceHandle CountdownCoObj;

    /// True when an ad is prepared; test it before ShowAd.
    bool CanShowAd();
    /// Shows the prepared ad.
    void ShowAd();
    Sequence CheckForInterstitialAdCo();
    void BeforeAdLoadSetup();
    Sequence CountdownCo();
    void OnAdClick();
    void OnAdClose();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    void StartPreparation();
    void StartCountdown();
    void StopCountdown();
    bool Shown() const;

    bool started_ = false;
    SequenceHandle preparation_;
    std::unique_ptr<TextureSprite> sprite_;
};

}  // namespace furrow
