#include "desktop/KeyMap.h"

namespace furrow::desktop {

KeyCode EngineKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_D: return KeyCode::D;
        case SDL_SCANCODE_Q: return KeyCode::Q;
        case SDL_SCANCODE_E: return KeyCode::E;
        default: return KeyCode::None;
    }
}

KeyCode EngineKey(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GamepadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GamepadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GamepadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GamepadRight;
        default: return KeyCode::None;
    }
}

}  // namespace furrow::desktop
