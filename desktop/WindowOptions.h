#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GuideView.h"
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

/// A line naming the controls, drawn along the bottom of the window while one of `shownWith` is
/// shown (the pause panel), and on a first play for `firstSeconds` of game time from when
/// `firstPlayWith` (the level's controls) first shows.
struct KeyHintOptions {
    std::string text;
    std::vector<std::string> shownWith;
    std::string firstPlayWith;
    bool firstPlay = false;
    double firstSeconds = 15;
};

/// What the window needs to know of the game it shows.
struct WindowOptions {
    std::string title = "Furrow";
    /// The window's size and place when not fullscreen; centred when no place is given.
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;
    bool fullscreen = false;
    /// No smaller than this: every panel is laid out to fit from here up.
    static constexpr int kMinWidth = 960, kMinHeight = 540;
    /// Space / E: the pick-up button; Escape: pause, resume or back.
    std::vector<ButtonKey> buttonKeys;
    KeyHintOptions keyHint;
    /// Asked once per drawn frame where the guide points; nothing when it shows nothing.
    std::function<std::optional<GuideMark>()> guide;
    /// The network whose full-screen ads show as placeholders with their close control.
    SimulatedAdNetwork* ads = nullptr;
    /// Where F12 writes its screenshots; empty: nowhere (a run without a data directory).
    std::filesystem::path screenshotDir;
    /// A PNG for the window's icon; the system's default icon when empty or missing.
    std::filesystem::path icon;
};

}  // namespace furrow::desktop
