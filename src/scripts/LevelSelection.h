#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class Button;
class TypeRegistry;

/// The level selection panel of the main menu: opens the level buttons up to the stored unlocked
/// level, marks the highest, and starts a chosen open level in the gameplay scene after an
/// interstitial and a loading pause.
class LevelSelection : public Component {
public:
    static inline LevelSelection* instance = nullptr;

    Handle<GameObject> loading;
    Handle<GameObject> exitpanel;
    std::vector<Handle<Button>> levelsHolder;

private:
    std::int32_t unlockLevelNum = 0;

public:
    /// Opens buttons 1 to num; button num gets the highlight when there is one.
    void UnlockLevels(int num);
    /// Starts level levelNum when it is open; a locked level does nothing.
    void LoadLevel(int levelNum);
    void Back_to_mainmenu();
    void YesExit();
    void NoQuit();
    /// Interstitial, 5 s of loading, then the gameplay scene.
    Sequence ShowAdOnPlayButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
