#pragma once

namespace furrow {

/// The keys the game reads, by their place on the keyboard (W is the key above S on any
/// layout), and the gamepad's buttons.
enum class KeyCode {
    None, Escape, Space, Return, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, Q, E,
    GamepadA, GamepadB, GamepadStart, GamepadUp, GamepadDown, GamepadLeft, GamepadRight,
};

}  // namespace furrow
