#pragma once
#include <functional>
#include <ostream>
#include <string>

namespace furrow {

class Button;
class Engine;
class GameObject;

/// The bot's way through the menus, pressing what a player presses: consent, the main menu,
/// profile creation on a first run (or the welcome gift, declined), play, the shop's SELECT, the
/// level selection and the chosen level's button, until the gameplay scene runs that level; and
/// from the completion panel back home to the main menu.
class MenuRoad {
public:
    /// Game seconds any one step may take (an interstitial and a loading pause fit easily).
    static constexpr double kStepSeconds = 60;

    MenuRoad(Engine& engine, std::ostream& story) : engine_(engine), story_(story) {}

    /// From the consent scene (or the main menu, or a level's completion panel) to `level` running
    /// in GamePlay; false with `stopped` set when a step does not come (a locked level, a panel
    /// that never opens).
    bool ToLevel(int level);
    /// The completion panel's home button, until the main menu runs.
    bool Home();

    std::string stopped;

private:
    GameObject* Find(const std::string& path) const;
    bool Shown(const std::string& path) const;
    /// Frames until `done` holds; false (and `stopped` = what) after kStepSeconds.
    bool WaitFor(const std::function<bool()>& done, const std::string& what);
    /// Waits until the button at path can be pressed, then presses it.
    bool Press(const std::string& path);
    bool InScene(const std::string& name) const;
    /// Home from a level, or through the consent scene, until the main menu runs.
    bool ToMainMenu();
    bool ThroughProfileOrGift();

    Engine& engine_;
    std::ostream& story_;
};

}  // namespace furrow
