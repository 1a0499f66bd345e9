#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "scripts/PlayerPositions.h"
#include "scripts/ShopShoes.h"

namespace furrow {

struct Texture2D;
class TypeRegistry;

/// The level lifecycle: shows the current level's root, places the farmer, puts on the stored
/// look, and runs every way out of a level (completion, next, restart, main menu) plus pause.
class LevelManger : public Component {
public:
    static inline LevelManger* instance = nullptr;
    /// The levels of the gameplay scene, one root and one start pose each.
    static constexpr int kLevelCount = 9;
    /// The live instance; a scene error when there is none.
    static LevelManger& Current();

    Handle<GameObject> Player;
    Handle<GameObject> completePanel;
    Handle<GameObject> loadingpanel;
    Handle<GameObject> saari;
    Handle<GameObject> hijab;
    Handle<GameObject> pausepanel;
    Handle<GameObject> next;
    Handle<GameObject> doublecoin;
    Handle<GameObject> failpanel;
    Handle<GameObject> nextbutton;
    std::vector<Texture2D*> newsaari;
    std::vector<Texture2D*> newhijab;
    std::vector<Handle<GameObject>> newjewelry;
    std::vector<PlayerPositions> player_pos;
    std::vector<Handle<GameObject>> Levels;
    std::vector<ShopShoes> shoes;

    /// Hides every level root, then shows the current level's root and puts the farmer at its start.
    void Player_Positions();
    /// Moves the farmer to player_pos[index]'s world position and Euler angles.
    void setplayer_postion(int index);
    /// Puts dress index on the dress and scarf meshes; a bad index falls back to dress 0.
    void ApplySkins(int skinIndex);
    /// Shows the objects of shoe item shoeIndex only; a bad index shows no shoes.
    void ActivateSelectedShoe(int shoeIndex);

    /// Loading panel for 6 s of real time, then the completion panel, unlock and reward.
    Sequence LevelComplete();
    void OnNext();
    void onnext2();
    void MainMenu();
    void Restart();
    void RestartonComplete();
    void pause();
    void resume();

    Sequence ZebLoadNextLevel();
    Sequence ShowAdOnRestart();
    Sequence reload();
    Sequence ShowAdOnPause();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    /// Shows an interstitial; the caller waits on the returned move-on test.
    static WaitUntil Interstitial();
    static void LoadingBanners();
    static void PlayingBanners();
    void ActivateSelectedJewelry(int jewelryIndex);
};

}  // namespace furrow
