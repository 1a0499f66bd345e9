#pragma once
#include <set>

#include <SDL.h>

#include "platform/KeyCode.h"

namespace furrow::desktop {

/// The engine key an SDL key stands for; KeyCode::None for the keys the game does not read.
KeyCode EngineKey(SDL_Keycode key);

/// The "Horizontal" and "Vertical" axes from the held keys: WASD or the arrows, -1, 0 or 1 each.
struct WalkAxes {
    float horizontal = 0, vertical = 0;
};
WalkAxes AxesFromKeys(const std::set<KeyCode>& held);

}  // namespace furrow::desktop
