#include "scripts/LevelManger.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManges.h"
#include "scripts/Look.h"
#include "scripts/StoredKeys.h"

namespace furrow {

LevelManger& LevelManger::Current() { return Ref(instance, "LevelManger.instance"); }

namespace {

constexpr float kPausedTimeScale = 0.00001f;  // scaled waits crawl instead of stopping

}  // namespace

void LevelManger::Awake() {
    // Other components may reach the manager before its first frame.
    instance = this;
    Player_Positions();
}

void LevelManger::Start() {
    // Each look step stands alone: a bad list for one part must not leave the others undressed.
    Engine& engine = this->engine();
    engine.Guard(*this, "jewelry", [this] { ActivateSelectedJewelry(PlayerPrefs::GetInt(StoredKeys::kWornJewelry)); });
    engine.Guard(*this, "shoes", [this] { ActivateSelectedShoe(PlayerPrefs::GetInt(StoredKeys::kWornShoes, 0)); });
    instance = this;
    engine.Guard(*this, "skin", [this] { ApplySkins(PlayerPrefs::GetInt(StoredKeys::kWornDress, 0)); });
}

// By the time an old manager is destroyed, a newer one may have set instance in its own Awake; the
// test keeps that pointer intact.
void LevelManger::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelManger::Player_Positions() {
    for (std::size_t i = 0; i < Levels.size(); ++i)
        NeedAt(&LevelManger::Levels, static_cast<long long>(i)).SetActive(false);
    // Level numbers start at 1 and list positions at 0, so level 3 uses Levels[2] and
    // player_pos[2]. A number outside 1 to 9 leaves every root hidden and the farmer where it
    // stands.
    const int n = LevelManges::Levelnumber;
    if (n < 1 || n > kLevelCount) return;
    NeedAt(&LevelManger::Levels, n - 1).SetActive(true);
    setplayer_postion(n - 1);
}

void LevelManger::setplayer_postion(int index) {
    Transform& start = Ref(NeedAt(&LevelManger::player_pos, index).p_transform, "player_pos.p_transform");
    Transform& player = Need(&LevelManger::Player).transform();
    player.SetPosition(start.position());
    player.SetEulerAngles(start.eulerAngles());
}

void LevelManger::ApplySkins(int skinIndex) {
    Look::PutOnDress({saari, "saari"}, {hijab, "hijab"}, newsaari, newhijab,
                     Look::DressToWear(newsaari, newhijab, skinIndex));
}

void LevelManger::ActivateSelectedShoe(int shoeIndex) { Look::WearShoes(shoes, shoeIndex); }

void LevelManger::ActivateSelectedJewelry(int jewelryIndex) { Look::WearJewelry(newjewelry, "newjewelry", jewelryIndex); }

// The ad is requested at the call itself, before the caller's co_await; the returned test asks
// AdsManager again each time it is evaluated.
WaitUntil LevelManger::Interstitial() {
    AdsManager::Instance()->ShowInterstitial();
    return WaitUntil{[] { return AdsManager::Instance()->MoveOnAfterAd(); }};
}

void LevelManger::LoadingBanners() {
    AdsManager* ads = AdsManager::Instance();
    ads->ShowBanner(1);
    ads->HideBanner(2);
}

void LevelManger::PlayingBanners() {
    AdsManager* ads = AdsManager::Instance();
    ads->HideBanner(1);
    ads->ShowBanner(2);
}

Sequence LevelManger::LevelComplete() {
    Need(&LevelManger::loadingpanel).SetActive(true);
    LoadingBanners();
    co_await WaitForSecondsRealtime(6);

    Need(&LevelManger::loadingpanel).SetActive(false);
    AdsManager::Instance()->HideBanner(1);
    Need(&LevelManger::completePanel).SetActive(true);
    LoadingBanners();

    const int n = LevelManges::Levelnumber;
    if (n >= 1 && n <= kLevelCount + 1) {
        // Flushed with the reward by CompleteLevel: a kill between two commits would leave the
        // next level unlocked and this one unpaid for good.
        if (PlayerPrefs::GetInt(StoredKeys::kUnlockedLevel, 1) < n + 1)
            PlayerPrefs::SetInt(StoredKeys::kUnlockedLevel, n + 1);
        Need(&LevelManger::nextbutton).SetActive(static_cast<long long>(Levels.size()) != n);
    }
    GameManager::Current().CompleteLevel();
}

// Leaves the level number alone; ZebLoadNextLevel advances it through onnext2 once the ad and the
// loading wait are over.
void LevelManger::OnNext() {
    Time::SetTimeScale(1);
    StartCoroutine(ZebLoadNextLevel());
    PlayingBanners();
}

void LevelManger::onnext2() {
    Time::SetTimeScale(1);
    // Level 4 becomes 5, and 9 wraps to 1. The number must change before the load, because the new
    // scene's manager reads it in Awake.
    LevelManges::Levelnumber = LevelManges::Levelnumber >= kLevelCount ? 1 : LevelManges::Levelnumber + 1;
    Engine& engine = this->engine();
    engine.LoadScene(engine.activeScene().name());
}

void LevelManger::MainMenu() {
    Time::SetTimeScale(1);
    engine().LoadScene("MainMenu");
}

// The scale goes back to 1 first because reload waits in scaled time; at the paused scale its 6 s
// would take 600,000 s.
void LevelManger::Restart() {
    Time::SetTimeScale(1);
    Need(&LevelManger::loadingpanel).SetActive(true);
    LoadingBanners();
    StartCoroutine(reload());
}

void LevelManger::RestartonComplete() { StartCoroutine(ShowAdOnRestart()); }

void LevelManger::pause() { StartCoroutine(ShowAdOnPause()); }

void LevelManger::resume() {
    Time::SetTimeScale(1);
    Need(&LevelManger::pausepanel).SetActive(false);
    PlayingBanners();
}

Sequence LevelManger::ZebLoadNextLevel() {
    WaitUntil moveOn = Interstitial();
    co_await moveOn;
    Need(&LevelManger::loadingpanel).SetActive(true);
    co_await WaitForSeconds(6);
    onnext2();
}

// Levelnumber is untouched, so the reloaded scene opens the same level.
Sequence LevelManger::ShowAdOnRestart() {
    WaitUntil moveOn = Interstitial();
    co_await moveOn;
    Need(&LevelManger::loadingpanel).SetActive(true);
    co_await WaitForSeconds(6);
    Engine& engine = this->engine();
    engine.LoadScene(engine.activeScene().buildIndex());
}

Sequence LevelManger::reload() {
    co_await WaitForSeconds(6);
    PlayingBanners();
    Engine& engine = this->engine();
    engine.LoadScene(engine.activeScene().buildIndex());
}

Sequence LevelManger::ShowAdOnPause() {
    WaitUntil moveOn = Interstitial();
    co_await moveOn;
    // This wait has to come before the slowdown: at the paused scale 0.1 s would last 10,000 s.
    co_await WaitForSeconds(0.1);
    Time::SetTimeScale(kPausedTimeScale);
    Need(&LevelManger::pausepanel).SetActive(true);
    LoadingBanners();
}

// Stored look indices are applied to the dress, jewelry and shoe lists, so their lengths are tied
// to the shop's; player_pos and Levels need kLevelCount entries because Player_Positions indexes
// both with n - 1.
void LevelManger::Register(TypeRegistry& registry) {
    registry.Add<LevelManger>("LevelManger")
        .Field("Player", &LevelManger::Player)
        .Field("completePanel", &LevelManger::completePanel)
        .Field("loadingpanel", &LevelManger::loadingpanel)
        .Field("saari", &LevelManger::saari).With<Renderer>()
        .Field("hijab", &LevelManger::hijab).With<Renderer>()
        .Field("pausepanel", &LevelManger::pausepanel)
        .Field("next", &LevelManger::next)
        .Field("doublecoin", &LevelManger::doublecoin)
        .Field("failpanel", &LevelManger::failpanel)
        .Field("nextbutton", &LevelManger::nextbutton)
        .Field("newsaari", &LevelManger::newsaari).SameLengthAs("Shop.FemalePlayerTextures")
        .Field("newhijab", &LevelManger::newhijab).SameLengthAs("Shop.AnotherObjectTextures")
        .Field("newjewelry", &LevelManger::newjewelry).SameLengthAs("Shop.JewelryObjects")
        .Field("player_pos", &LevelManger::player_pos).Entries(kLevelCount)
        .Field("Levels", &LevelManger::Levels).Entries(kLevelCount)
        .Field("shoes", &LevelManger::shoes).SameLengthAs("Shop.shoes")
        .Op("Player_Positions", &LevelManger::Player_Positions)
        .Op("setplayer_postion", &LevelManger::setplayer_postion)
        .Op("ApplySkins", &LevelManger::ApplySkins)
        .Op("ActivateSelectedShoe", &LevelManger::ActivateSelectedShoe)
        .Op("LevelComplete", &LevelManger::LevelComplete)
        .Op("OnNext", &LevelManger::OnNext)
        .Op("onnext2", &LevelManger::onnext2)
        .Op("MainMenu", &LevelManger::MainMenu)
        .Op("Restart", &LevelManger::Restart)
        .Op("RestartonComplete", &LevelManger::RestartonComplete)
        .Op("pause", &LevelManger::pause)
        .Op("resume", &LevelManger::resume)
        .Op("ZebLoadNextLevel", &LevelManger::ZebLoadNextLevel)
        .Op("ShowAdOnRestart", &LevelManger::ShowAdOnRestart)
        .Op("reload", &LevelManger::reload)
        .Op("ShowAdOnPause", &LevelManger::ShowAdOnPause);
}

}  // namespace furrow
