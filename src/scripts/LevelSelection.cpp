#include "scripts/LevelSelection.h"

#include <algorithm>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/NamedChild.h"
#include "scripts/StoredKeys.h"

namespace furrow {
namespace {

GameObject& Child(Button& button, int index) { return button.transform().GetChild(index).gameObject(); }

GameObject& Glow(Button& button) { return NamedChild(button.gameObject(), "Glow"); }

}  // namespace

void LevelSelection::Awake() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    instance = this;
    if (PlayerPrefs::GetInt(StoredKeys::kUnlockedLevel) == 0) PlayerPrefs::SetInt(StoredKeys::kUnlockedLevel, 1);
    unlockLevelNum = PlayerPrefs::GetInt(StoredKeys::kUnlockedLevel);
    UnlockLevels(unlockLevelNum);
}

void LevelSelection::Start() { Time::SetTimeScale(1); }

void LevelSelection::OnDestroy() {
    // The pointer is cleared only while it still names this panel; a newer panel that has already
    // taken it over in its Awake keeps it.
    if (instance == this) instance = nullptr;
}

void LevelSelection::UnlockLevels(int num) {
    // A stored number past the buttons (10 once the last level is done) opens them all, unmarked.
    const long long open = std::min<long long>(num, static_cast<long long>(levelsHolder.size()));
    // Buttons from num upward are not touched, so a call with a smaller number locks nothing
    // again. With num at 0 or below the loop does not run.
    for (long long i = 0; i < open; ++i) {
        Button& button = NeedAt(&LevelSelection::levelsHolder, i);
        Child(button, 1).SetActive(false);
        Glow(button).SetActive(false);
        button.interactable = true;
        Child(button, 4).SetActive(true);
        Child(button, 3).SetActive(false);
    }
    if (num < 1 || num > static_cast<long long>(levelsHolder.size())) return;
    // The loop has already given this button the look of the others, so its marks are swapped
    // here. With num 4, indexes 0 to 3 are opened and index 3 then trades child 4 for child 3 and
    // glows.
    Button& highest = NeedAt(&LevelSelection::levelsHolder, num - 1);
    Glow(highest).SetActive(true);
    Child(highest, 4).SetActive(false);
    Child(highest, 3).SetActive(true);
}

void LevelSelection::LoadLevel(int levelNum) {
    // The comparison uses the number read in Awake, so progress stored later counts only after the
    // panel is created again or the field is set.
    if (unlockLevelNum < levelNum) return;
    LevelManges::Levelnumber = levelNum;
    StartCoroutine(ShowAdOnPlayButton());
    FirebaseManager::Instance()->ShowScreen("level_selection", "loading", 4);
}

Sequence LevelSelection::ShowAdOnPlayButton() {
    AdsManager::Instance()->ShowInterstitial();
    // The sequence is held here until the ads manager lets it move on, so the loading panel and
    // its five seconds come after the ad.
    WaitUntil moveOn{[] { return AdsManager::Instance()->MoveOnAfterAd(); }};
    co_await moveOn;
    Need(&LevelSelection::loading).SetActive(true);
    co_await WaitForSeconds(5);
    engine().LoadScene("GamePlay");
}

void LevelSelection::Back_to_mainmenu() {
    Need(&LevelSelection::loading).SetActive(true);
    engine().LoadScene("MainMenu");
}

void LevelSelection::YesExit() { Application::Quit(); }

void LevelSelection::NoQuit() { Need(&LevelSelection::exitpanel).SetActive(false); }

void LevelSelection::Register(TypeRegistry& registry) {
    registry.Add<LevelSelection>("LevelSelection")
        .Field("loading", &LevelSelection::loading)
        .Field("exitpanel", &LevelSelection::exitpanel)
        .Field("levelsHolder", &LevelSelection::levelsHolder)
        .Entries(LevelManger::kLevelCount)
        .Children(5, "the lock at 1 and the marks at 3 and 4")
        .ChildNamed("Glow")
        .Field("unlockLevelNum", &LevelSelection::unlockLevelNum)
        .Op("UnlockLevels", &LevelSelection::UnlockLevels)
        .Op("LoadLevel", &LevelSelection::LoadLevel)
        .Op("Back_to_mainmenu", &LevelSelection::Back_to_mainmenu)
        .Op("YesExit", &LevelSelection::YesExit)
        .Op("NoQuit", &LevelSelection::NoQuit)
        .Op("ShowAdOnPlayButton", &LevelSelection::ShowAdOnPlayButton);
}

}  // namespace furrow
