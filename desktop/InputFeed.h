#pragma once
#include <set>
#include <vector>

#include "desktop/InputEvent.h"
#include "desktop/UiPointer.h"
#include "desktop/WindowOptions.h"
#include "platform/Handle.h"

namespace furrow {
class Button;
class Engine;
}

namespace furrow::desktop {

/// Turns the window's input into the engine's: held keys and the left stick into keys and the
/// walking axes, Q/E and the right stick into the "Camera Turn" axis, drags and the wheel into the
/// "Look X" and "Zoom" motions, bound keys and gamepad buttons into presses of buttons a player
/// can see and reach, the pointer onto the UI's widgets, and the full-screen ad's close control.
/// It needs no display, so a replay feeds a recording through exactly this code.
class InputFeed {
public:
    InputFeed(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {}

    /// Applies one event against the engine's state now; a recorder set hears it first.
    void Apply(const InputEvent& event);
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    InputRecorder* recorder() const { return recorder_; }

    const UiPointer& pointer() const { return pointer_; }
    /// The pointer's state for drawing, the gamepad's focused button shown as hovered.
    PointerState DrawnState(bool caretShown) const;

    /// The full-screen ad placeholder's close control on a screen of that size.
    static Rect AdCloseRect(int width, int height);

private:
    void KeyDown(KeyCode key, bool repeat);
    void KeyUp(KeyCode key);
    void SetAxes();
    void PressBoundButton(KeyCode key);
    bool AdUp() const;
    /// Whether the button is drawn and a press on its middle would reach it (no panel above it).
    static bool Reachable(const Button& button, const DrawList& list);
    /// The D-pad: the focus moves to the nearest reachable button that way (from the screen's
    /// middle, the nearest to it, when nothing reachable has the focus).
    void MoveFocus(Vector2 way);
    /// A: presses the focused button when it is still reachable.
    bool PressFocused();

    Engine& engine_;
    const WindowOptions& options_;
    InputRecorder* recorder_ = nullptr;
    UiPointer pointer_;
    std::set<KeyCode> held_;
    Vector2 sticks_[2];
    Handle<Component> focused_;
};

}  // namespace furrow::desktop
