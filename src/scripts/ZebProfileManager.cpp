#include "scripts/ZebProfileManager.h"

#include <string>

#include "AdsManager/Scripts/AdsManager.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "mainmenu.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "scripts/NamedChild.h"
#include "scripts/RewardRows.h"
#include "scripts/StoredKeys.h"

namespace furrow {
namespace {

// Numbering starts at 1 because GetInt gives 0 for a missing key, which Awake takes as not set.
constexpr int kMale = 1;
constexpr int kFemale = 2;

// The banners of a loading pause between pages, skipped when the scene has no ad service.
void LoadingBanners(bool loading) {
    AdsManager* ads = AdsManager::instance;
    if (!ads) return;
    // Exactly one of banners 1 and 2 is left showing: 1 during the pause, 2 after it.
    ads->ShowBanner(loading ? 1 : 2);
    ads->HideBanner(loading ? 2 : 1);
}

}  // namespace

void ZebProfileManager::Awake() {
    Instance = this;
    PlayerPrefs::DeleteKey(StoredKeys::kGender);
    if (PlayerPrefs::GetInt(StoredKeys::kGender) == 0) PlayerPrefs::SetInt(StoredKeys::kGender, kMale);
}

void ZebProfileManager::OnDestroy() {
    // A newer instance may already have registered itself; clearing unconditionally would drop
    // that one.
    if (Instance == this) Instance = nullptr;
}

int ZebProfileManager::ShownNumber(int stored, std::size_t count, const char* what) {
    // With 4 entries, a stored 4 passes while 0 or 5 gives 1. The stored value is not corrected.
    // Callers rule out an empty list first, since 1 would then name no entry.
    if (stored >= 1 && static_cast<std::size_t>(stored) <= count) return stored;
    Debug::LogWarning(std::string("Invalid ") + what + " number loaded. Using the first " + what + ".");
    return 1;
}

std::string ZebProfileManager::FlagKey(const GameObject& button) { return button.name + StoredKeys::kFlagUnlockSuffix; }

void ZebProfileManager::Start() {
    if (AdsManager* ads = AdsManager::instance) ads->ShowBanner(0);
    if (PlayerPrefs::GetInt(StoredKeys::kAvatar) == 0) PlayerPrefs::SetInt(StoredKeys::kAvatar, 1);
    if (!AvatarSelectionButton.empty())
        HighlightAvatar(ShownNumber(PlayerPrefs::GetInt(StoredKeys::kAvatar), AvatarSelectionButton.size(), "avatar"));
    if (PlayerPrefs::GetInt(StoredKeys::kFlag) == 0) PlayerPrefs::SetInt(StoredKeys::kFlag, 1);
    SetFlagSelectionButton();
    if (PlayerPrefs::GetInt(StoredKeys::kCreateProfile, 0) == 1) SetPlayerProfile();
}

void ZebProfileManager::OnClickProfileButton() {
    mainmenu& menu = mainmenu::Current();
    Need(menu, &mainmenu::menupanel).SetActive(false);
    Need(menu, &mainmenu::profileavatar).SetActive(true);
}

void ZebProfileManager::HighlightAvatar(int number) {
    for (std::size_t i = 0; i < AvatarSelectionButton.size(); ++i)
        NamedChild(NeedAt(&ZebProfileManager::AvatarSelectionButton, static_cast<long long>(i)), "AvatarGlow").SetActive(false);
    NamedChild(NeedAt(&ZebProfileManager::AvatarSelectionButton, number - 1), "AvatarGlow").SetActive(true);
}

void ZebProfileManager::OnClickAvatarSelectionButton(int CurrentAvatar) {
    HighlightAvatar(CurrentAvatar);
    PlayerPrefs::SetInt(StoredKeys::kAvatar, CurrentAvatar);
}

void ZebProfileManager::OnClickNextAvatarButton() { StartCoroutine(ZebShowFlagSelectionPannel()); }

void ZebProfileManager::SetFlagSelectionButton() {
    if (FlagSelectionButton.empty()) return;
    PlayerPrefs::SetInt(FlagKey(NeedAt(&ZebProfileManager::FlagSelectionButton, 0)), 1);
    for (std::size_t i = 0; i < FlagSelectionButton.size(); ++i) {
        GameObject& button = NeedAt(&ZebProfileManager::FlagSelectionButton, static_cast<long long>(i));
        NamedChild(button, "FlagSelectionGlow").SetActive(false);
        NamedChild(button, "RewardAdImage").SetActive(PlayerPrefs::GetInt(FlagKey(button), 0) != 1);
    }
    const int flag = ShownNumber(PlayerPrefs::GetInt(StoredKeys::kFlag), FlagSelectionButton.size(), "flag");
    NamedChild(NeedAt(&ZebProfileManager::FlagSelectionButton, flag - 1), "FlagSelectionGlow").SetActive(true);
}

void ZebProfileManager::OnClickFlagSelectionButton(int CurrentFlag) {
    FlagSelected = CurrentFlag;
    if (PlayerPrefs::GetInt(FlagKey(NeedAt(&ZebProfileManager::FlagSelectionButton, CurrentFlag - 1)), 0) == 1) {
        PlayerPrefs::SetInt(StoredKeys::kFlag, CurrentFlag);
        SetFlagSelectionButton();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kFlag;
    ads->ShowRewardedVideoAd();
}

void ZebProfileManager::OnRewardedVideoComplete() {
    // If locked flag 3 was tapped, entry 2 gets its unlock key and loses its ad image. The stored
    // choice stays as it was, so a second tap is needed to pick the flag.
    PlayerPrefs::SetInt(FlagKey(NeedAt(&ZebProfileManager::FlagSelectionButton, FlagSelected - 1)), 1);
    SetFlagSelectionButton();
}

void ZebProfileManager::OnClickPreviousFlagButton() {
    mainmenu& menu = mainmenu::Current();
    Need(menu, &mainmenu::profileflag).SetActive(false);
    Need(menu, &mainmenu::profileavatar).SetActive(true);
}

void ZebProfileManager::OnClickNextFlagButton() {
    mainmenu& menu = mainmenu::Current();
    Need(menu, &mainmenu::profileflag).SetActive(false);
    Need(menu, &mainmenu::profilename).SetActive(true);
}

void ZebProfileManager::OnClicKGenderSelectionButton() {
    const int gender = PlayerPrefs::GetInt(StoredKeys::kGender);
    if (gender == kFemale) {
        Need(&ZebProfileManager::GenderDisplayText).text = "MALE";
        PlayerPrefs::SetInt(StoredKeys::kGender, kMale);
    } else if (gender == kMale) {
        Need(&ZebProfileManager::GenderDisplayText).text = "FEMALE";
        PlayerPrefs::SetInt(StoredKeys::kGender, kFemale);
    }
}

void ZebProfileManager::OnClickPreviousProfileButton() {
    mainmenu& menu = mainmenu::Current();
    Need(menu, &mainmenu::profilename).SetActive(false);
    Need(menu, &mainmenu::profileflag).SetActive(true);
}

void ZebProfileManager::OnClickSubmitButton() {
    const std::string name = Need(&ZebProfileManager::NameDisplayText).text();
    const std::string age = Need(&ZebProfileManager::AgeDisplayText).text();
    PlayerPrefs::SetString(StoredKeys::kUserName, name.empty() ? StoredKeys::kNoName : name);
    PlayerPrefs::SetString(StoredKeys::kUserAge, age.empty() ? StoredKeys::kNoAge : age);
    StartCoroutine(ZebShowMainMenuPannel());
    SetPlayerProfile();
}

void ZebProfileManager::SetPlayerProfile() {
    Need(&ZebProfileManager::PlayerNameOnProfile).text = PlayerPrefs::GetString(StoredKeys::kUserName);
    Need(&ZebProfileManager::PlayerAgeOnProfile).text = PlayerPrefs::GetString(StoredKeys::kUserAge);
    const int gender = PlayerPrefs::GetInt(StoredKeys::kGender);
    if (gender == kFemale) Need(&ZebProfileManager::PlayerGenderOnProfile).text = "FEMALE";
    else if (gender == kMale) Need(&ZebProfileManager::PlayerGenderOnProfile).text = "MALE";
    if (!FlagSprite.empty())
        Need(&ZebProfileManager::PlayerCountryOnProfile).sprite =
            &NeedAt(&ZebProfileManager::FlagSprite, ShownNumber(PlayerPrefs::GetInt(StoredKeys::kFlag), FlagSprite.size(), "flag") - 1);
    if (!AvatarSprite.empty())
        Need(&ZebProfileManager::PlayerAcatarOnProfile).sprite = &NeedAt(
            &ZebProfileManager::AvatarSprite, ShownNumber(PlayerPrefs::GetInt(StoredKeys::kAvatar), AvatarSprite.size(), "avatar") - 1);
    PlayerPrefs::SetInt(StoredKeys::kCreateProfile, 1);
    Debug::Log(std::to_string(PlayerPrefs::GetInt(StoredKeys::kCreateProfile)));
}

Sequence ZebProfileManager::ZebShowFlagSelectionPannel() {
    mainmenu& menu = mainmenu::Current();
    // Handles are taken before the wait because the menu's objects may be gone six seconds later;
    // after the co_await the code uses these and no longer touches menu.
    Handle<GameObject> loading(Need(menu, &mainmenu::loadingpanel));
    Handle<GameObject> flagPage(Need(menu, &mainmenu::profileflag));
    loading->SetActive(true);
    Need(menu, &mainmenu::profileavatar).SetActive(false);
    LoadingBanners(true);
    co_await WaitForSeconds(6);
    LoadingBanners(false);
    Ref(flagPage, "mainmenu.profileflag").SetActive(true);
    Ref(loading, "mainmenu.loadingpanel").SetActive(false);
}

// Follows the same pattern as ZebShowFlagSelectionPannel, but leaves the name page and ends on the
// welcome gift.
Sequence ZebProfileManager::ZebShowMainMenuPannel() {
    mainmenu& menu = mainmenu::Current();
    Handle<GameObject> loading(Need(menu, &mainmenu::loadingpanel));
    Handle<GameObject> gift(Need(menu, &mainmenu::welcomegift));
    loading->SetActive(true);
    Need(menu, &mainmenu::profilename).SetActive(false);
    LoadingBanners(true);
    co_await WaitForSeconds(6);
    LoadingBanners(false);
    Ref(gift, "mainmenu.welcomegift").SetActive(true);
    Ref(loading, "mainmenu.loadingpanel").SetActive(false);
    FirebaseManager::Instance()->ShowScreen("loading", "giftpanel", 0);
}

void ZebProfileManager::Register(TypeRegistry& registry) {
    registry.Add<ZebProfileManager>("ZebProfileManager")
        .Field("NameDisplayText", &ZebProfileManager::NameDisplayText)
        .Field("AgeDisplayText", &ZebProfileManager::AgeDisplayText)
        .Field("GenderDisplayText", &ZebProfileManager::GenderDisplayText)
        .Field("AvatarSelectionButton", &ZebProfileManager::AvatarSelectionButton).ChildNamed("AvatarGlow")
        .Field("FlagSelectionButton", &ZebProfileManager::FlagSelectionButton).ChildNamed("FlagSelectionGlow").ChildNamed("RewardAdImage")
        .Field("PlayerNameOnProfile", &ZebProfileManager::PlayerNameOnProfile)
        .Field("PlayerAgeOnProfile", &ZebProfileManager::PlayerAgeOnProfile)
        .Field("PlayerGenderOnProfile", &ZebProfileManager::PlayerGenderOnProfile)
        .Field("PlayerCountryOnProfile", &ZebProfileManager::PlayerCountryOnProfile)
        .Field("PlayerAcatarOnProfile", &ZebProfileManager::PlayerAcatarOnProfile)
        .Field("FlagSprite", &ZebProfileManager::FlagSprite)
        .Field("AvatarSprite", &ZebProfileManager::AvatarSprite)
        .Field("FlagSelected", &ZebProfileManager::FlagSelected)
        .Op("OnClickProfileButton", &ZebProfileManager::OnClickProfileButton)
        .Op("OnClickAvatarSelectionButton", &ZebProfileManager::OnClickAvatarSelectionButton)
        .Op("OnClickNextAvatarButton", &ZebProfileManager::OnClickNextAvatarButton)
        .Op("OnClickFlagSelectionButton", &ZebProfileManager::OnClickFlagSelectionButton)
        .Op("OnRewardedVideoComplete", &ZebProfileManager::OnRewardedVideoComplete)
        .Op("SetFlagSelectionButton", &ZebProfileManager::SetFlagSelectionButton)
        .Op("OnClickPreviousFlagButton", &ZebProfileManager::OnClickPreviousFlagButton)
        .Op("OnClickNextFlagButton", &ZebProfileManager::OnClickNextFlagButton)
        .Op("OnClicKGenderSelectionButton", &ZebProfileManager::OnClicKGenderSelectionButton)
        .Op("OnClickPreviousProfileButton", &ZebProfileManager::OnClickPreviousProfileButton)
        .Op("OnClickSubmitButton", &ZebProfileManager::OnClickSubmitButton)
        .Op("ZebShowFlagSelectionPannel", &ZebProfileManager::ZebShowFlagSelectionPannel)
        .Op("ZebShowMainMenuPannel", &ZebProfileManager::ZebShowMainMenuPannel);
}

}  // namespace furrow
