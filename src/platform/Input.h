#pragma once
#include <string_view>

#include "platform/KeyCode.h"

namespace furrow {

/// Player input of the running engine, as the game reads it. Reads come from the snapshot taken
/// at the start of the frame; writes (front-end, script, test, bot) show from the next frame on.
class Input {
public:
    /// -1..1; 0 for an axis nobody set. The vehicles read "Horizontal" and "Vertical".
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }
    /// Clamped to -1..1.
    static void SetAxis(std::string_view axis, float value);

    static bool GetKey(KeyCode key);
    /// True in exactly the one frame after the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True in exactly the one frame after the key went up.
    static bool GetKeyUp(KeyCode key);
    static void SetKey(KeyCode key, bool held);

    /// Named virtual buttons ("Fire1", "Jump").
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static void SetButton(std::string_view button, bool held);

    /// Releases everything from the next frame on (focus lost).
    static void ReleaseAll();
};

}  // namespace furrow
