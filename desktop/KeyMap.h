#pragma once
#include <SDL.h>

#include "platform/KeyCode.h"

namespace furrow::desktop {

/// The engine key at a keyboard position, whatever the layout prints on it; KeyCode::None for
/// the keys the game does not read.
KeyCode EngineKey(SDL_Scancode key);
/// The engine key a gamepad button stands for; KeyCode::None for those the game does not read.
KeyCode EngineKey(SDL_GameControllerButton button);

}  // namespace furrow::desktop
