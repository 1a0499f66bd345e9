#pragma once
#include <filesystem>
#include <optional>

namespace furrow {

/// What the window remembers between runs, in `window.conf` under the config directory: its size
/// and place when not fullscreen, whether it was fullscreen, and whether the controls' line of a
/// first play has been shown.
struct WindowSettings {
    int width = 1280, height = 720;
    std::optional<int> x, y;
    bool fullscreen = false;
    bool hinted = false;
};

/// The settings in `directory`; the defaults where the file or a line is missing or unreadable.
WindowSettings LoadWindowSettings(const std::filesystem::path& directory);
/// Writes them (making the directory); false when it cannot.
bool SaveWindowSettings(const std::filesystem::path& directory, const WindowSettings& settings);

}  // namespace furrow
