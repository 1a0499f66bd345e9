#pragma once
// Input pushed onto SDL's queue as a player's devices would deliver it to the window.
#include <SDL.h>

#include "desktop/Window.h"
#include "platform/Vector2.h"

namespace furrow::windowtest {

/// A mouse event (motion, left button down or up) at a screen point.
inline void PushMouse(desktop::Window& window, Uint32 type, Vector2 at) {
    int x = 0, y = 0;
    window.ToWindow(at, x, y);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window.sdl());
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window.sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

/// The key at keyboard position `at`, printed `printed` by the layout.
inline void PushKeyAt(desktop::Window& window, SDL_Scancode at, SDL_Keycode printed, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window.sdl());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = printed;
    e.key.keysym.scancode = at;
    SDL_PushEvent(&e);
}

/// A key of the display's layout.
inline void PushKey(desktop::Window& window, SDL_Keycode key, bool down) {
    PushKeyAt(window, SDL_GetScancodeFromKey(key), key, down);
}

inline void PushText(desktop::Window& window, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window.sdl());
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

}  // namespace furrow::windowtest
