#include "desktop/InputFeed.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/SimulatedAdNetwork.h"

namespace furrow::desktop {
namespace {
bool Holds(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

Button* ShownButton(const Engine& engine, const std::string& path) {
    for (Scene* scene : engine.loadedScenes())
        if (GameObject* object = scene->Find(path); object && object->activeInHierarchy())
            if (auto* button = object->GetComponent<Button>(); button && button->enabled() && button->interactable)
                return button;
    return nullptr;
}

// WASD or the arrows, -1, 0 or 1 on each axis.
float AxisOf(const std::set<KeyCode>& held, KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    auto any = [&held](KeyCode a, KeyCode b) { return held.contains(a) || held.contains(b) ? 1.0f : 0.0f; };
    return any(plusA, plusB) - any(minusA, minusB);
}

// Keys and a stick on one axis: the stronger of the two.
float Combined(float keys, float stick) { return std::abs(stick) > std::abs(keys) ? stick : keys; }
}  // namespace

Rect InputFeed::AdCloseRect(int width, int height) {
    // In the upper-right corner, as a real ad puts it.
    float side = static_cast<float>(std::max(40, height / 12));
    return {static_cast<float>(width) - side * 1.5f, static_cast<float>(height) - side * 1.5f, side, side};
}

bool InputFeed::AdUp() const { return options_.ads && options_.ads->ShownAd(); }

void InputFeed::Apply(const InputEvent& e) {
    if (recorder_) recorder_->Event(e);
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown: KeyDown(e.key, false); break;
        case Kind::KeyRepeat: KeyDown(e.key, true); break;
        case Kind::KeyUp: KeyUp(e.key); break;
        case Kind::Text: pointer_.Type(e.text); break;
        case Kind::PointerMove:
            if (!AdUp()) pointer_.Move(e.at, DrawList::Of(engine_));
            break;
        case Kind::PointerPress:
            if (!AdUp()) pointer_.Press(e.at, DrawList::Of(engine_));
            else if (Holds(AdCloseRect(engine_.screen().width, engine_.screen().height), e.at))
                options_.ads->CloseShownAd();
            break;
        case Kind::PointerRelease:
            if (!AdUp()) pointer_.Release(e.at, DrawList::Of(engine_));
            break;
        case Kind::FocusLost:
            held_.clear();
            sticks_[0] = sticks_[1] = Vector2{};
            engine_.input().ReleaseAll();
            break;
        case Kind::Resize:
            engine_.screen().width = e.width;
            engine_.screen().height = e.height;
            break;
        case Kind::Stick:
            sticks_[e.stick == 0 ? 0 : 1] = e.at;
            SetAxes();
            break;
        case Kind::Look:
            if (!AdUp()) engine_.input().AddDelta("Look X", e.amount);
            break;
        case Kind::Zoom:
            if (!AdUp()) engine_.input().AddDelta("Zoom", e.amount);
            break;
    }
}

void InputFeed::KeyDown(KeyCode key, bool repeat) {
    if (key == KeyCode::None) return;
    if (pointer_.typing()) {
        // Letters go into the field, not to the farmer's feet.
        if (key == KeyCode::Backspace) pointer_.Backspace();
        else if (key == KeyCode::Return || key == KeyCode::Escape) pointer_.Unfocus();
        return;
    }
    if (AdUp()) {
        if ((key == KeyCode::Escape || key == KeyCode::GamepadB) && !repeat) options_.ads->CloseShownAd();
        return;
    }
    held_.insert(key);
    engine_.input().SetKey(key, true);
    SetAxes();
    if (repeat) return;
    switch (key) {
        case KeyCode::GamepadUp: MoveFocus({0, 1}); break;
        case KeyCode::GamepadDown: MoveFocus({0, -1}); break;
        case KeyCode::GamepadLeft: MoveFocus({-1, 0}); break;
        case KeyCode::GamepadRight: MoveFocus({1, 0}); break;
        default: PressBoundButton(key); break;
    }
}

PointerState InputFeed::DrawnState(bool caretShown) const {
    PointerState state = pointer_.state(caretShown);
    if (!state.hovered) state.hovered = focused_.get();
    return state;
}

void InputFeed::MoveFocus(Vector2 way) {
    const DrawList list = DrawList::Of(engine_);
    auto middle = [](const Rect& r) { return Vector2{r.x + r.width / 2, r.y + r.height / 2}; };
    std::vector<const DrawnWidget*> reachable;
    const DrawnWidget* current = nullptr;
    for (const DrawnCanvas& canvas : list.canvases)
        for (const DrawnWidget& w : canvas.widgets)
            if (auto* button = dynamic_cast<const Button*>(w.widget); button && button->interactable && Reachable(*button, list)) {
                reachable.push_back(&w);
                if (w.widget == focused_.get()) current = &w;
            }
    const Vector2 from = current ? middle(current->rect)
                                 : Vector2{static_cast<float>(engine_.screen().width) / 2,
                                           static_cast<float>(engine_.screen().height) / 2};
    const DrawnWidget* best = nullptr;
    float bestCost = 0;
    for (const DrawnWidget* w : reachable) {
        if (w == current) continue;
        const Vector2 d = middle(w->rect) - from;
        const float distance = std::hypot(d.x, d.y), ahead = d.x * way.x + d.y * way.y;
        // With nothing focused any button will do, the nearest first; else only those that way,
        // those straight ahead before those off to a side.
        if (current && ahead <= distance * 0.5f) continue;
        const float cost = current ? distance * (2 - ahead / std::max(distance, 1e-3f)) : distance;
        if (!best || cost < bestCost) {
            best = w;
            bestCost = cost;
        }
    }
    if (best) focused_ = const_cast<Component*>(best->widget);
}

bool InputFeed::PressFocused() {
    auto* button = dynamic_cast<Button*>(focused_.get());
    if (!button || !button->interactable || !Reachable(*button, DrawList::Of(engine_))) return false;
    button->Press();
    return true;
}

void InputFeed::KeyUp(KeyCode key) {
    if (key == KeyCode::None || !held_.erase(key)) return;
    engine_.input().SetKey(key, false);
    SetAxes();
}

void InputFeed::SetAxes() {
    const float right = AxisOf(held_, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    const float up = AxisOf(held_, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    const float turn = AxisOf(held_, KeyCode::E, KeyCode::E, KeyCode::Q, KeyCode::Q);
    engine_.input().SetAxis("Horizontal", Combined(right, sticks_[0].x));
    engine_.input().SetAxis("Vertical", Combined(up, sticks_[0].y));
    engine_.input().SetAxis("Camera Turn", Combined(turn, sticks_[1].x));
}

bool InputFeed::Reachable(const Button& button, const DrawList& list) {
    for (const DrawnCanvas& canvas : list.canvases)
        for (const DrawnWidget& w : canvas.widgets)
            if (w.widget == &button) {
                const DrawnWidget* under = UiPointer::Under({w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2}, list);
                return under && under->widget == &button;
            }
    return false;
}

void InputFeed::PressBoundButton(KeyCode key) {
    const DrawList list = DrawList::Of(engine_);
    for (const ButtonKey& binding : options_.buttonKeys) {
        if (binding.key != key) continue;
        for (const std::string& path : binding.buttons)
            if (Button* button = ShownButton(engine_, path); button && Reachable(*button, list)) {
                button->Press();
                return;
            }
    }
    if (key == KeyCode::GamepadA) PressFocused();
}

}  // namespace furrow::desktop
