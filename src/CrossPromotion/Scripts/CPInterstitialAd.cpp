/*
 * Runs the full-screen ad in a cycle: preparation waits until CPManager has an image, ShowAd uses
 * up the prepared ad, and a tap or an allowed close resets the view, asks the manager for another
 * entry and prepares again. IsAdLoaded and the holder's active state tell the stages apart, and
 * OnEnable uses them to restart whichever sequence a disable stopped.
 */
#include "CrossPromotion/Scripts/CPInterstitialAd.h"

#include <charconv>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/Application.h"
#include "platform/FieldCodec.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

// 3 -> "3", 2.5f -> "2.5": the float's own shortest form, not that of its double.
std::string ShortestText(float v) {
    // A float's shortest form fits easily in 32 characters, so ec is not tested. to_chars writes
    // no terminator; the string is built from the two ends.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace

void CPInterstitialAd::Start() {
    started_ = true;
    Handle<CPInterstitialAd> self(this);
    Need(&CPInterstitialAd::AdCloseBtn).AddListener([self] {
        if (self) self->OnAdClose();
    });
    Need(&CPInterstitialAd::AdBtn).AddListener([self] {
        if (self) self->OnAdClick();
    });
    // The view is reset before the wait begins, so nothing of it is visible until ShowAd.
    BeforeAdLoadSetup();
    StartPreparation();
}

// A disable stops the running sequences; coming back resumes what the view was doing, so that
// a shown ad can still be closed and a hidden one is still prepared.
void CPInterstitialAd::OnEnable() {
    if (!started_) return;
    // Tested before IsAdLoaded, because ShowAd clears that flag: a shown ad would otherwise look
    // like one still to be prepared.
    if (Shown()) {
        // The countdown begins again at the full CountdownTime, not at what was left.
        if (!IsAdCloseableNow) StartCountdown();
    } else if (!IsAdLoaded) {
        StartPreparation();
    }
}

// There is no separate flag: ShowAd switches the holder on and BeforeAdLoadSetup switches it off.
bool CPInterstitialAd::Shown() const { return AdHolder && AdHolder->activeSelf(); }

void CPInterstitialAd::StartPreparation() {
    // Stops a wait left from an earlier call, so that only one preparation fills the view.
    if (preparation_) StopCoroutine(preparation_);
    preparation_ = StartCoroutine(CheckForInterstitialAdCo());
}

void CPInterstitialAd::BeforeAdLoadSetup() {
    Need(&CPInterstitialAd::BgImage).SetEnabled(false);
    Need(&CPInterstitialAd::AdHolder).SetActive(false);
    Need(&CPInterstitialAd::CloseIcon).SetActive(false);
    Need(&CPInterstitialAd::CountdownText).SetActive(false);
    IsAdCloseableNow = false;
    IsAdLoaded = false;
}

Sequence CPInterstitialAd::CheckForInterstitialAdCo() {
    WaitUntil ready{[] { return CPManager::Instance()->IsInterstitialAdReady(); }};
    co_await ready;
    preparation_ = {};
    CPManager* manager = CPManager::Instance();
    AdStoreLink = manager->InterstitialAdStoreLink;
    // Without a texture IsAdLoaded stays false and CanShowAd keeps answering no.
    if (!manager->InterstitialAdTexture) co_return;
    Image& image = Need(&CPInterstitialAd::AdImage);
    sprite_ = std::make_unique<TextureSprite>(manager->InterstitialAdTexture, AdStoreLink);
    image.sprite = sprite_.get();
    IsAdLoaded = true;
}

void CPInterstitialAd::OnDestroy() {
    if (AdImage && sprite_ && AdImage->sprite == sprite_.get()) AdImage->sprite = nullptr;
}

bool CPInterstitialAd::CanShowAd() { return IsAdLoaded; }

void CPInterstitialAd::ShowAd() {
    if (UseCountdownToCloseAd) {
        StartCountdown();
    } else {
        IsAdCloseableNow = true;
        Need(&CPInterstitialAd::CloseIcon).SetActive(true);
    }
    Need(&CPInterstitialAd::BgImage).SetEnabled(true);
    Need(&CPInterstitialAd::AdHolder).SetActive(true);
    // The prepared ad is used up; CanShowAd is false until the next preparation ends.
    IsAdLoaded = false;
}

void CPInterstitialAd::StartCountdown() {
    // Two countdowns side by side would let the earlier one open the close control too soon.
    StopCountdown();
    CountdownCoObj = StartCoroutine(CountdownCo());
}

void CPInterstitialAd::StopCountdown() {
    if (CountdownCoObj) StopCoroutine(CountdownCoObj);
    CountdownCoObj = {};
}

// Shows the remaining time before each one-second wait. A time of 3 shows 3, 2, 1 and opens the
// close control after 3 s; 2.5 shows 2.5, 1.5, 0.5 and also takes 3 s. Zero or less opens it
// without waiting. A missing Text only drops the digits.
Sequence CPInterstitialAd::CountdownCo() {
    GameObject& countdown = Need(&CPInterstitialAd::CountdownText);
    countdown.SetActive(true);
    Handle<Text> text = countdown.GetComponent<Text>();
    for (float t = CountdownTime; t > 0; t -= 1) {
        if (text) text->text = ShortestText(t);
        co_await WaitForSecondsRealtime(1);
    }
    IsAdCloseableNow = true;
    Need(&CPInterstitialAd::CloseIcon).SetActive(true);
    Need(&CPInterstitialAd::CountdownText).SetActive(false);
    CountdownCoObj = {};
}

void CPInterstitialAd::OnAdClick() {
    // A tap may come in mid-countdown; left running, the countdown would bring the close icon back
    // onto the reset view.
    StopCountdown();
    BeforeAdLoadSetup();
    Application::OpenURL(AdStoreLink);
    // Must precede StartPreparation: it clears the manager's ready flag, without which the new
    // wait would end at once on the old image.
    CPManager::Instance()->LoadInterstitialAd();
    StartPreparation();
}

void CPInterstitialAd::OnAdClose() {
    // A close tapped too early is ignored. Once this test passes the countdown has run out or was
    // not used, so there is none to stop.
    if (!IsAdCloseableNow) return;
    BeforeAdLoadSetup();
    CPManager::Instance()->LoadInterstitialAd();
    StartPreparation();
}

void CPInterstitialAd::Register(TypeRegistry& registry) {
    registry.Add<CPInterstitialAd>("CPInterstitialAd")
        .Field("UseCountdownToCloseAd", &CPInterstitialAd::UseCountdownToCloseAd)
        .Field("CountdownTime", &CPInterstitialAd::CountdownTime)
        .Field("BgImage", &CPInterstitialAd::BgImage)
        .Field("AdHolder", &CPInterstitialAd::AdHolder)
        .Field("AdImage", &CPInterstitialAd::AdImage)
        .Field("AdBtn", &CPInterstitialAd::AdBtn).BindsClick()
        .Field("AdCloseBtn", &CPInterstitialAd::AdCloseBtn).BindsClick()
        .Field("CloseIcon", &CPInterstitialAd::CloseIcon)
        .Field("CountdownText", &CPInterstitialAd::CountdownText)
        .Field("AdStoreLink", &CPInterstitialAd::AdStoreLink)
        .Field("IsAdCloseableNow", &CPInterstitialAd::IsAdCloseableNow)
        .Field("IsAdLoaded", &CPInterstitialAd::IsAdLoaded)
        .Op("CanShowAd", &CPInterstitialAd::CanShowAd)
        .Op("ShowAd", &CPInterstitialAd::ShowAd)
        .Op("CheckForInterstitialAdCo", &CPInterstitialAd::CheckForInterstitialAdCo)
        .Op("BeforeAdLoadSetup", &CPInterstitialAd::BeforeAdLoadSetup)
        .Op("OnAdClick", &CPInterstitialAd::OnAdClick)
        .Op("OnAdClose", &CPInterstitialAd::OnAdClose);
}

}  // namespace furrow
