#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class Image;
class InputField;
class Text;
class TypeRegistry;
struct Sprite;

/// The three profile pages of the main menu (avatar, flag, name with age and gender) and the
/// profile card. Flags past the first are unlocked by a rewarded video.
class ZebProfileManager : public Component {
public:
    static inline ZebProfileManager* Instance = nullptr;

    Handle<InputField> NameDisplayText;
    Handle<InputField> AgeDisplayText;
    Handle<Text> GenderDisplayText;
    std::vector<Handle<GameObject>> AvatarSelectionButton;
    std::vector<Handle<GameObject>> FlagSelectionButton;
    Handle<Text> PlayerNameOnProfile;
    Handle<Text> PlayerAgeOnProfile;
    Handle<Text> PlayerGenderOnProfile;
    Handle<Image> PlayerCountryOnProfile;
    Handle<Image> PlayerAcatarOnProfile;
    std::vector<Sprite*> FlagSprite;
    std::vector<Sprite*> AvatarSprite;

private:
    std::int32_t FlagSelected = 0;

public:
    void OnClickProfileButton();
    /// Highlights avatar n (from 1) and stores it.
    void OnClickAvatarSelectionButton(int CurrentAvatar);
    void OnClickNextAvatarButton();
    /// Chooses flag n (from 1) when it is available; a locked one asks for a rewarded video.
    void OnClickFlagSelectionButton(int CurrentFlag);
    /// A "flag_select" video was watched: the tapped flag becomes available, not chosen.
    void OnRewardedVideoComplete();
    void SetFlagSelectionButton();
    void OnClickPreviousFlagButton();
    void OnClickNextFlagButton();
    void OnClicKGenderSelectionButton();
    void OnClickPreviousProfileButton();
    /// Stores name and age (with their stand-ins for empty fields), then the card and the gift.
    void OnClickSubmitButton();

    Sequence ZebShowFlagSelectionPannel();
    Sequence ZebShowMainMenuPannel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Fields and operations for the scenes, and the "flag_select" row of the reward table.
    static void Register(TypeRegistry& registry);

private:
    void SetPlayerProfile();
    /// A stored avatar or flag number the lists have, or 1 (with a warning) for one they lack.
    static int ShownNumber(int stored, std::size_t count, const char* what);
    static std::string FlagKey(const GameObject& button);
};

}  // namespace furrow
