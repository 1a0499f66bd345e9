#pragma once
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "Recording.h"
#include "desktop/WindowOptions.h"

namespace furrow {

/// The keys that stand for on-screen buttons: Space and E the pick-up button; Escape the close
/// button of the topmost pop-up, else a page's back button, else pause or resume.
std::vector<desktop::ButtonKey> GameButtonKeys();

/// The controls' line shown on a first play and with the pause panel.
const char* KeyHintText();

/// Loads the first scene of a window run: the consent scene, or level N as the level selection
/// starts one. A replay starts the same way.
void StartPlay(Engine& engine, std::optional<int> level);

/// A recording's header for a run of `host` (made from `options`, its seed set) about to start
/// in `level`: the seed, the level, the screen and every key of the store as they are now.
RecordingHeader RecordingStart(GameHost& host, const HostOptions& options, std::optional<int> level);

/// Whether `furrow` can open its window here (a display is present).
bool WindowAvailable();

/// Plays the game in a window from the consent screen, or straight in level --level N as the
/// level selection starts one; --screenshot FILE [--after S] writes the frame after S seconds of
/// game time and ends; --record FILE writes the input as it is fed and, when the window ends,
/// prints the state hash a replay of the file reproduces; --window WxH and --fullscreen set the
/// window, which otherwise opens as the last played run left it (remembered in the data directory
/// given, else the config directory). Returns the exit status.
int PlayInWindow(const CommandLine& line);

}  // namespace furrow
