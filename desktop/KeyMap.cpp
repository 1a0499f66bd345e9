/*
 * Turns SDL key codes into engine keys, and a set of held engine keys into two walking axes.
 * Neither function keeps state, so the caller maintains the held set.
 */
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

WalkAxes AxesFromKeys(const std::set<KeyCode>& held) {
    // Two keys for one direction count once, so W with the up arrow gives 1, not 2. Opposite
    // directions cancel: D with the left arrow gives 1 - 1 = 0.
    auto any = [&held](KeyCode a, KeyCode b) { return held.contains(a) || held.contains(b) ? 1.0f : 0.0f; };
    return {any(KeyCode::D, KeyCode::RightArrow) - any(KeyCode::A, KeyCode::LeftArrow),
            any(KeyCode::W, KeyCode::UpArrow) - any(KeyCode::S, KeyCode::DownArrow)};
}

}  // namespace furrow::desktop
