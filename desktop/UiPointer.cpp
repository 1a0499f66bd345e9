/*
 * Turns mouse positions and typed text into clicks, slider values and field edits on the widgets
 * of a draw list. Press hit-tests through Under and remembers the widget; Move and Press then feed
 * Drag, and Release clicks when a second hit test finds the remembered widget again. Typing goes
 * to the field that Press focused.
 */
#include "desktop/UiPointer.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace furrow::desktop {
namespace {
// Half-open on both axes: with x 10 and width 5 it holds 10 but not 15, so two rectangles sharing
// an edge do not both claim a point.
bool Holds(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

const DrawnWidget* Find(const Component* widget, const DrawList& list) {
    for (const DrawnCanvas& canvas : list.canvases)
        for (const DrawnWidget& w : canvas.widgets)
            if (w.widget == widget) return &w;
    return nullptr;
}

// The button, slider, toggle or input field on the object or the nearest of its parents.
const DrawnWidget* ControlOf(const GameObject& object, const DrawList& list) {
    // The hierarchy is the outer loop, so a control on the object itself wins over one on its
    // parent, whatever their draw order.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const DrawnCanvas& canvas : list.canvases)
            for (const DrawnWidget& w : canvas.widgets)
                if (w.kind != WidgetKind::Image && w.kind != WidgetKind::Text && &w.widget->gameObject() == &t->gameObject())
                    return &w;
    return nullptr;
}

// The code points of UTF-8 text, as the field's character limit counts them.
std::size_t LastCharacterStart(const std::string& text) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for the two bytes C3 A9, i
    // goes from 2 to 1 and 0 is returned.
    std::size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i;
    return i > 0 ? i - 1 : 0;
}
}  // namespace

const DrawnWidget* UiPointer::Under(Vector2 at, const DrawList& list) {
    // Backwards, since what is drawn last lies on top.
    for (auto canvas = list.canvases.rbegin(); canvas != list.canvases.rend(); ++canvas)
        for (auto w = canvas->widgets.rbegin(); w != canvas->widgets.rend(); ++w) {
            if (w->kind == WidgetKind::Text || !Holds(w->rect, at)) continue;
            if (w->kind != WidgetKind::Image) {
                if (w->interactable) return &*w;
                // A disabled control does not block: the search goes on beneath it.
                continue;
            }
            // A visible image stops the pointer (a panel over the screen below it), unless it is
            // part of a control: then the control beneath takes the press.
            if (w->color.a <= 0) continue;
            const DrawnWidget* control = ControlOf(w->widget->gameObject(), list);
            return control && control->interactable && Holds(control->rect, at) ? control : nullptr;
        }
    return nullptr;
}

void UiPointer::Move(Vector2 at, const DrawList& list) {
    const DrawnWidget* w = Under(at, list);
    hovered_ = w ? const_cast<Component*>(w->widget) : nullptr;
    Drag(at, list);
}

void UiPointer::Press(Vector2 at, const DrawList& list) {
    const DrawnWidget* w = Under(at, list);
    pressed_ = w ? const_cast<Component*>(w->widget) : nullptr;
    focused_ = w && w->kind == WidgetKind::InputField ? pressed_ : nullptr;
    Drag(at, list);
}

void UiPointer::Drag(Vector2 at, const DrawList& list) {
    auto* slider = dynamic_cast<Slider*>(pressed_.get());
    if (!slider || !slider->interactable) return;
    const DrawnWidget* w = Find(slider, list);
    if (!w || w->rect.width <= 0) return;
    // With x 100 and width 200, a pointer at 150 gives t 0.25, which on a range of 0 to 8 sets 2;
    // past either end the value stays at that end.
    float t = std::clamp((at.x - w->rect.x) / w->rect.width, 0.0f, 1.0f);
    slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

void UiPointer::Release(Vector2 at, const DrawList& list) {
    Component* pressed = pressed_.get();
    // Cleared before the click runs, so the hold is over on every path out, and code run by
    // Press() finds no held widget.
    pressed_ = nullptr;
    if (!pressed) return;
    const DrawnWidget* w = Under(at, list);
    if (!w || w->widget != pressed) return;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->Press();
    else if (auto* toggle = dynamic_cast<Toggle*>(pressed)) toggle->Press();
}

void UiPointer::Type(const std::string& utf8) {
    if (auto* field = dynamic_cast<InputField*>(focused_.get()); field && field->interactable)
        field->SetText(field->text() + utf8);
}

void UiPointer::Backspace() {
    if (auto* field = dynamic_cast<InputField*>(focused_.get()); field && field->interactable) {
        std::string text = field->text();
        if (!text.empty()) field->SetText(text.substr(0, LastCharacterStart(text)));
    }
}

PointerState UiPointer::state(bool caretShown) const {
    return {hovered_.get(), pressed_.get(), focused_.get(), caretShown};
}

}  // namespace furrow::desktop
