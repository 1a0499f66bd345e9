#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/KeyCode.h"

namespace furrow {
class SimulatedAdNetwork;
}

namespace furrow::desktop {

/// A key that presses a button of the game's UI: the first of `buttons` (object paths from a
/// scene root) that is shown and interactable when the key goes down.
struct ButtonKey {
    KeyCode key = KeyCode::None;
    std::vector<std::string> buttons;
};

/// What the window needs to know of the game it shows.
struct WindowOptions {
    std::string title = "Furrow";
    int width = 1280;
    int height = 720;
    /// Space / E: the pick-up button; Escape: pause, resume or back.
    std::vector<ButtonKey> buttonKeys;
    /// The network whose full-screen ads show as placeholders with their close control.
    SimulatedAdNetwork* ads = nullptr;
    /// Where F12 writes its screenshots; empty: nowhere (a run without a data directory).
    std::filesystem::path screenshotDir;
    /// A PNG for the window's icon; the system's default icon when empty or missing.
    std::filesystem::path icon;
};

}  // namespace furrow::desktop
