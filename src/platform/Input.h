#pragma once
#include <string>
#include <string_view>

namespace furrow {

enum class KeyCode { None, Escape, Space, Return, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, E };

/// Player input as the game reads it. The front-end (or a test, or the autoplay bot) writes the
/// state before a frame; "Down" and "Up" hold during the frame in which the state changed.
class Input {
public:
    /// -1..1; 0 for an axis nobody set. The vehicles read "Horizontal" and "Vertical".
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }
    /// Clamped to -1..1.
    static void SetAxis(std::string_view axis, float value);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static void SetKey(KeyCode key, bool held);

    /// Named virtual buttons ("Fire1", "Jump").
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static void SetButton(std::string_view button, bool held);

    /// Releases everything (between tests, on focus loss).
    static void Reset();
};

}  // namespace furrow
