#pragma once
#include "CommandLine.h"

namespace furrow {

/// Whether `furrow` can open its window here (a display is present).
bool WindowAvailable();

/// Plays the game in a window from the consent screen, or straight in level --level N as the
/// level selection starts one; --screenshot FILE [--after S] writes the frame after S seconds of
/// game time and ends. Returns the exit status.
int PlayInWindow(const CommandLine& line);

}  // namespace furrow
