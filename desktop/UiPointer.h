#pragma once
#include <string>

#include "desktop/PointerState.h"
#include "platform/DrawList.h"
#include "platform/EngineFwd.h"
#include "platform/Handle.h"
#include "platform/Vector2.h"

namespace furrow::desktop {

/// The mouse on the engine's UI. The widget under the pointer is the topmost interactable
/// button, slider, toggle or input field whose rectangle holds it (last canvas, last widget);
/// a visible image above it stops the pointer, unless the image belongs to a control (on it or
/// below it in the hierarchy), which then takes the press; texts never stop it. A
/// button clicks when released over the widget it was pressed on; a slider follows the pointer
/// while held; a toggle flips on release; a pressed input field takes the typed text until
/// something else is pressed or Return is typed. Widgets are held by handle, so a scene change
/// between events leaves nothing dangling.
class UiPointer {
public:
    /// Positions in screen pixels, (0, 0) lower-left, against the frame's draw list.
    void Move(Vector2 at, const DrawList& list);
    void Press(Vector2 at, const DrawList& list);
    void Release(Vector2 at, const DrawList& list);
    /// UTF-8 typed into the focused field.
    void Type(const std::string& utf8);
    /// Deletes the focused field's last character.
    void Backspace();
    void Unfocus() { focused_ = nullptr; }
    bool typing() const { return focused_.get() != nullptr; }

    PointerState state(bool caretShown) const;

    /// The widget a press at `at` would reach; null when none.
    static const DrawnWidget* Under(Vector2 at, const DrawList& list);

private:
    void Drag(Vector2 at, const DrawList& list);

    Handle<Component> hovered_, pressed_, focused_;
};

}  // namespace furrow::desktop
