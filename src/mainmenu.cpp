#include "mainmenu.h"

#include <string>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/QualitySettings.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/Coins.h"
#include "scripts/RewardRows.h"
#include "scripts/StoredKeys.h"

namespace furrow {

mainmenu& mainmenu::Current() { return Ref(instance, "mainmenu.instance"); }

void mainmenu::Start() {
    instance = this;
    Time::SetTimeScale(1);
    if (!PlayerPrefs::HasKey(StoredKeys::kQuality)) PlayerPrefs::SetInt(StoredKeys::kQuality, 0);
    const int quality = PlayerPrefs::GetInt(StoredKeys::kQuality);
    engine().Guard(*this, "QualitySetting", [&] { QualitySetting(quality); });
    Debug::Log("QualitySetting: " + std::to_string(quality));
    Need(&mainmenu::loadingpanel).SetActive(true);
    AdsManager::Instance()->ShowBanner(1);
    StartCoroutine(startloading());
    if (AdsManager* ads = AdsManager::instance) {
        ads->ShowBanner(0);
        ads->HideBanner(2);
    }
}

void mainmenu::Update() {
    const std::string balance = std::to_string(Coins::Balance());
    Need(&mainmenu::cash).text = balance;
    Need(&mainmenu::coin).text = balance;
}

void mainmenu::OnDestroy() {
    // If another menu's Start has already taken over instance, this one must not clear it.
    if (instance == this) instance = nullptr;
}

void mainmenu::QualitySetting(int quality) {
    if (quality < 0 || quality > 2) return;
    for (std::size_t i = 0; i < QualityButtons.size(); ++i)
        NeedAt(&mainmenu::QualityButtons, static_cast<long long>(i)).interactable = true;
    for (int i = 0; i < 3; ++i)
        NeedAt(&mainmenu::QualityButtons, i).transform().GetChild(0).gameObject().SetActive(i == quality);
    QualitySettings::SetQualityLevel(quality + 1);
    Debug::Log("Quality Level: " + std::to_string(QualitySettings::GetQualityLevel()));
    PlayerPrefs::SetInt(StoredKeys::kQuality, quality);
}

// Keeps banners 1 and 2 exclusive: true leaves 1 showing, false leaves 2. Callers pair it with the
// panel change they make.
void mainmenu::PanelBanners(bool panelUp) {
    AdsManager* ads = AdsManager::Instance();
    if (panelUp) {
        ads->ShowBanner(1);
        ads->HideBanner(2);
    } else {
        ads->HideBanner(1);
        ads->ShowBanner(2);
    }
}

Sequence mainmenu::startloading() {
    co_await WaitForSeconds(6);
    Need(&mainmenu::loadingpanel).SetActive(false);
    PanelBanners(false);
    if (!PlayerPrefs::HasKey(StoredKeys::kCreateProfile)) {
        PlayerPrefs::SetInt(StoredKeys::kCreateProfile, 0);
        Debug::Log(std::to_string(PlayerPrefs::GetInt(StoredKeys::kCreateProfile)));
        Need(&mainmenu::profileavatar).SetActive(true);
    }
    const int created = PlayerPrefs::GetInt(StoredKeys::kCreateProfile);
    if (created == 0) {
        Need(&mainmenu::profileavatar).SetActive(true);
    } else if (created == 1) {
        Need(&mainmenu::profileavatar).SetActive(false);
        Need(&mainmenu::welcomegift).SetActive(true);
    }
}

void mainmenu::OnClickPlayButton() {
    // The coroutine is not awaited, so the screen event is reported without waiting for the ad or
    // the loading time.
    StartCoroutine(ShowAdOnPlayButton());
    FirebaseManager::Instance()->ShowScreen("main_menu", "loading", 1);
}

Sequence mainmenu::ShowAdOnPlayButton() {
    AdsManager::Instance()->ShowInterstitial();
    WaitUntil moveOn{[] { return AdsManager::Instance()->MoveOnAfterAd(); }};
    // Nothing below runs until MoveOnAfterAd returns true, so the menu panel is not swapped for
    // the loading panel before then.
    co_await moveOn;
    Need(&mainmenu::menupanel).SetActive(false);
    Need(&mainmenu::loadingpanel).SetActive(true);
    PanelBanners(true);
    co_await WaitForSeconds(6);
    Need(&mainmenu::loadingpanel).SetActive(false);
    FirebaseManager::Instance()->ShowScreen("loading", "character_Customization", 2);
    PanelBanners(false);
    Need(&mainmenu::shoppanel).SetActive(true);
}

void mainmenu::ShowRewardedAdForCoins() {
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kMenuCoins;
    ads->ShowRewardedVideoAd();
}

void mainmenu::onrewardpanel() {
    Need(&mainmenu::rewardedAdPannel).SetActive(true);
    PanelBanners(true);
}

void mainmenu::offrewardpanel() {
    Need(&mainmenu::rewardedAdPannel).SetActive(false);
    PanelBanners(false);
}

void mainmenu::AddCoins(int amount) {
    Need(&mainmenu::cash).text = std::to_string(Coins::Add(amount));
}

void mainmenu::OnRewardedCompleted() {
    AddCoins(200);
    Need(&mainmenu::rewardedAdPannel).SetActive(false);
    AdsManager* ads = AdsManager::Instance();
    ads->HideBanner(1);
    ads->HideBanner(2);
    Need(&mainmenu::lessCoinPannel).SetActive(false);
    Need(&mainmenu::successfulyearnpanel).SetActive(true);
    // The success panel is taken down by offpanel two seconds later.
    Invoke("offpanel", 2.0, [this] { offpanel(); });
}

void mainmenu::ShowRewardedAdForgift() {
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kWelcomeGift;
    ads->ShowRewardedVideoAd();
}

void mainmenu::OnRewardedCompletedforgift() {
    AddCoins(1000);
    Need(&mainmenu::welcomegift).SetActive(false);
    Need(&mainmenu::successfulyearnpanel).SetActive(true);
    Invoke("offpanel", 2.0, [this] { offpanel(); });
    Need(&mainmenu::menupanel).SetActive(true);
}

void mainmenu::offpanel() { Need(&mainmenu::successfulyearnpanel).SetActive(false); }

Sequence mainmenu::AdNotAvailable() {
    // Runs on the ad service's object, which outlives this scene; the panels may go with it.
    Handle<GameObject> notice(Need(&mainmenu::adnotavailablepanel));
    Handle<GameObject> lowCoins(Need(&mainmenu::lessCoinPannel));
    notice->SetActive(true);
    co_await WaitForSeconds(2);
    // Each handle is tested on its own after the wait, so losing one panel does not keep the other
    // from closing. Members must not be used from here on, because the menu itself may be gone.
    if (notice) notice->SetActive(false);
    if (lowCoins) lowCoins->SetActive(false);
}

// The settings panel and the menu swap places and the banner follows; settingoff reverses all
// three changes. exiton and exitoff form the same kind of pair.
void mainmenu::settingon() {
    Need(&mainmenu::menupanel).SetActive(false);
    Need(&mainmenu::settinpanel).SetActive(true);
    PanelBanners(true);
}

void mainmenu::settingoff() {
    Need(&mainmenu::menupanel).SetActive(true);
    Need(&mainmenu::settinpanel).SetActive(false);
    PanelBanners(false);
}

void mainmenu::exiton() {
    Need(&mainmenu::menupanel).SetActive(false);
    Need(&mainmenu::exitpanel).SetActive(true);
    PanelBanners(true);
}

void mainmenu::exitoff() {
    Need(&mainmenu::menupanel).SetActive(true);
    Need(&mainmenu::exitpanel).SetActive(false);
    PanelBanners(false);
}

void mainmenu::exit() { Application::Quit(); }

// The opener takes http and https addresses only and never goes through a shell.
void mainmenu::privacy() { Application::OpenURL(PPLink); }
void mainmenu::rateus() { Application::OpenURL(RateUsLink); }
void mainmenu::moregame() { Application::OpenURL(MoreGamesLink); }

void mainmenu::Register(TypeRegistry& registry) {
    registry.Add<mainmenu>("mainmenu")
        .Field("cash", &mainmenu::cash)
        .Field("coin", &mainmenu::coin)
        .Field("QualityButtons", &mainmenu::QualityButtons).Entries(3).Children(1, "the mark of the chosen quality")
        .Field("loadingpanel", &mainmenu::loadingpanel)
        .Field("menupanel", &mainmenu::menupanel)
        .Field("shoppanel", &mainmenu::shoppanel)
        .Field("exitpanel", &mainmenu::exitpanel)
        .Field("rewardedAdPannel", &mainmenu::rewardedAdPannel)
        .Field("lessCoinPannel", &mainmenu::lessCoinPannel)
        .Field("settinpanel", &mainmenu::settinpanel)
        .Field("successfulyearnpanel", &mainmenu::successfulyearnpanel)
        .Field("adnotavailablepanel", &mainmenu::adnotavailablepanel)
        .Field("profilename", &mainmenu::profilename)
        .Field("profileavatar", &mainmenu::profileavatar)
        .Field("profileflag", &mainmenu::profileflag)
        .Field("welcomegift", &mainmenu::welcomegift)
        .Field("PPLink", &mainmenu::PPLink)
        .Field("RateUsLink", &mainmenu::RateUsLink)
        .Field("MoreGamesLink", &mainmenu::MoreGamesLink)
        .Op("QualitySetting", &mainmenu::QualitySetting)
        .Op("OnClickPlayButton", &mainmenu::OnClickPlayButton)
        .Op("ShowRewardedAdForCoins", &mainmenu::ShowRewardedAdForCoins)
        .Op("onrewardpanel", &mainmenu::onrewardpanel)
        .Op("offrewardpanel", &mainmenu::offrewardpanel)
        .Op("OnRewardedCompleted", &mainmenu::OnRewardedCompleted)
        .Op("ShowRewardedAdForgift", &mainmenu::ShowRewardedAdForgift)
        .Op("OnRewardedCompletedforgift", &mainmenu::OnRewardedCompletedforgift)
        .Op("offpanel", &mainmenu::offpanel)
        .Op("AdNotAvailable", &mainmenu::AdNotAvailable)
        .Op("settingon", &mainmenu::settingon)
        .Op("settingoff", &mainmenu::settingoff)
        .Op("exiton", &mainmenu::exiton)
        .Op("exitoff", &mainmenu::exitoff)
        .Op("exit", &mainmenu::exit)
        .Op("privacy", &mainmenu::privacy)
        .Op("rateus", &mainmenu::rateus)
        .Op("moregame", &mainmenu::moregame)
        .Op("startloading", &mainmenu::startloading)
        .Op("ShowAdOnPlayButton", &mainmenu::ShowAdOnPlayButton);
}

}  // namespace furrow
