#pragma once
#include <string>
#include <utility>

#include "platform/KeyCode.h"
#include "platform/Vector2.h"

namespace furrow::desktop {

/// One piece of player input as the window hands it to the game, after the window's own keys
/// (fullscreen, screenshot) are taken out: what a recording holds and a replay feeds again.
struct InputEvent {
    enum class Kind {
        KeyDown,
        /// The key held down long enough for the system to repeat it.
        KeyRepeat,
        KeyUp,
        /// UTF-8 typed with the keyboard's layout.
        Text,
        /// The left button; positions in screen pixels, (0, 0) lower-left.
        PointerMove,
        PointerPress,
        PointerRelease,
        /// The window lost focus or was minimised: everything held is let go.
        FocusLost,
        /// The drawable's new size in pixels.
        Resize,
        /// A gamepad stick's position, `at` in -1..1 each way (+y up); `stick` 0 left, 1 right.
        Stick,
        /// The view dragged sideways by `amount` screen pixels (+ to the right).
        Look,
        /// The wheel turned by `amount` steps (+ away from the player: closer).
        Zoom,
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    std::string text;
    Vector2 at;
    int width = 0, height = 0;
    int stick = 0;
    float amount = 0;

    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent Pointer(Kind kind, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.at = at;
        return e;
    }
    static InputEvent Resized(int width, int height) {
        InputEvent e;
        e.kind = Kind::Resize;
        e.width = width;
        e.height = height;
        return e;
    }
    static InputEvent StickAt(int stick, Vector2 at) {
        InputEvent e;
        e.kind = Kind::Stick;
        e.stick = stick;
        e.at = at;
        return e;
    }
    static InputEvent Moved(Kind kind, float amount) {
        InputEvent e;
        e.kind = kind;
        e.amount = amount;
        return e;
    }
    static InputEvent Blur() {
        InputEvent e;
        e.kind = Kind::FocusLost;
        return e;
    }
};

/// Hears every event the game is fed and every game step, in order (a recording).
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void Event(const InputEvent& event) = 0;
    /// One fixed 1/60 s game step ran, after the events heard so far.
    virtual void Step() = 0;
};

}  // namespace furrow::desktop
