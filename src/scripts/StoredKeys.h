#pragma once

/// Every key and stored word the game keeps in the preference store; no other file spells them.
///
/// Integers are 32-bit signed. "Absent" is what a read yields before the key was ever written
/// (an explicit default where the reader passes one).
///
/// | key                              | type   | absent     | holds                                        |
/// |----------------------------------|--------|------------|----------------------------------------------|
/// | coin                             | int    | 0          | the coin balance; the gameplay scene writes   |
/// |                                  |        |            | 0 when it is missing                          |
/// | UnlockedLevelNumber              | int    | 0 (1 when  | highest level that may be started, 1..10;     |
/// |                                  |        | completing)| never decreases                               |
/// | QualitySetting                   | int    | 0          | quality choice 0..2 (engine level is one more)|
/// | IsPrivacyAccepted                | string | ""         | "Yes" once the notice is accepted, else "No"  |
/// | CreateProfile                    | int    | 0          | 1 once a profile was submitted                |
/// | UserName                         | string | ""         | profile name; "NO NAME.." when left empty     |
/// | UserAge                          | string | ""         | profile age text; "0" when left empty         |
/// | CurrentGender                    | int    | 0          | 1 male, 2 female; reset to 1 on each visit    |
/// | CurrentAvaterSelected            | int    | 0          | chosen avatar, counted from 1                 |
/// | CurrentFlagSelected              | int    | 0          | chosen flag, counted from 1                   |
/// | flag button's name + "IsLock"    | int    | 0          | 1 when that flag is unlocked                  |
/// | CurrentSkin                      | int    | 0          | worn dress, counted from 0; only owned ones   |
/// | CurrentJewelry                   | int    | 0          | worn jewelry, counted from 0; only owned ones |
/// | CurrentShoes                     | int    | 0          | worn shoe set, counted from 0; only owned ones|
/// | "skin" / "jewelry" / "shoe" + i  | string | "Locked"   | "Unlocked" when item i is owned; item 0 always|
/// | SelectedVegetable                | int    | 0          | chosen vegetable, an index into the gameplay  |
/// |                                  |        |            | manager's vegetables                          |
/// | plough1                          | int    | 0          | 1 when the first plough was taken last        |
///
/// The current level number travels in LevelManges::Levelnumber and is never stored.
namespace furrow::StoredKeys {

inline constexpr const char* kCoin = "coin";
inline constexpr const char* kUnlockedLevel = "UnlockedLevelNumber";
inline constexpr const char* kQuality = "QualitySetting";

inline constexpr const char* kPrivacyAccepted = "IsPrivacyAccepted";
inline constexpr const char* kYes = "Yes";
inline constexpr const char* kNo = "No";

inline constexpr const char* kCreateProfile = "CreateProfile";
inline constexpr const char* kUserName = "UserName";
inline constexpr const char* kNoName = "NO NAME..";
inline constexpr const char* kUserAge = "UserAge";
inline constexpr const char* kNoAge = "0";
inline constexpr const char* kGender = "CurrentGender";
inline constexpr const char* kAvatar = "CurrentAvaterSelected";
inline constexpr const char* kFlag = "CurrentFlagSelected";
/// Follows a flag button's name: that flag's unlock key.
inline constexpr const char* kFlagUnlockSuffix = "IsLock";

inline constexpr const char* kWornDress = "CurrentSkin";
inline constexpr const char* kWornJewelry = "CurrentJewelry";
inline constexpr const char* kWornShoes = "CurrentShoes";
/// Followed by an item index in decimal: that item's ownership key.
inline constexpr const char* kDressOwnership = "skin";
inline constexpr const char* kJewelryOwnership = "jewelry";
inline constexpr const char* kShoeOwnership = "shoe";
inline constexpr const char* kUnlocked = "Unlocked";
inline constexpr const char* kLocked = "Locked";

inline constexpr const char* kSelectedVegetable = "SelectedVegetable";
inline constexpr const char* kFirstPlough = "plough1";

}  // namespace furrow::StoredKeys
