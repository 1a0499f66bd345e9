#include "desktop/KeyMap.h"

namespace furrow::desktop {

KeyCode EngineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_w: return KeyCode::W;
        case SDLK_a: return KeyCode::A;
        case SDLK_s: return KeyCode::S;
        case SDLK_d: return KeyCode::D;
        case SDLK_e: return KeyCode::E;
        default: return KeyCode::None;
    }
}

}  // namespace furrow::desktop
