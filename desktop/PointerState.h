#pragma once

namespace furrow {
class Component;
}

namespace furrow::desktop {

/// What the pointer is doing to the UI, for the tints of the widgets it touches.
struct PointerState {
    const Component* hovered = nullptr;
    const Component* pressed = nullptr;
    /// The input field that takes typed text.
    const Component* focused = nullptr;
    bool caretShown = false;
};

}  // namespace furrow::desktop
