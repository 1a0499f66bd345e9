#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "desktop/InputEvent.h"
#include "desktop/WindowOptions.h"

namespace furrow {
class Engine;
}

namespace furrow::desktop {

class Window;

/// What one run of the window does beyond playing.
struct RunOptions {
    /// Write this PNG of the frame after `after` seconds of game time, then end. Such a run steps
    /// the game once per drawn frame, unpaced, so the picture is the same on every machine.
    std::optional<std::filesystem::path> screenshot;
    double after = 0;
    /// Hears the game's input and steps from the first scene's load on (--record).
    InputRecorder* recorder = nullptr;
    /// Told the window's last placement and whether the first play's controls line was shown,
    /// as the window closes after a played run.
    std::function<void(const Window&)> closing;
};

/// Opens the window on `engine` (stepping on its fixed 1/60 s frame), calls `start` to load the
/// first scene, then plays: a fixed 60 Hz game step, drawing at the display's rate, paused while
/// the window has no focus, until the window closes or the game quits. Returns the exit status:
/// 0, or 1 after printing why the window could not open or the screenshot not be written.
int RunWindow(Engine& engine, const WindowOptions& window, const RunOptions& run, const std::function<void()>& start);

}  // namespace furrow::desktop
