#pragma once
#include <SDL.h>

#include "platform/KeyCode.h"

namespace furrow::desktop {

/// The engine key an SDL key stands for; KeyCode::None for the keys the game does not read.
KeyCode EngineKey(SDL_Keycode key);

}  // namespace furrow::desktop
