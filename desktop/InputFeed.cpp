#include "desktop/InputFeed.h"

#include <algorithm>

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
            engine_.input().ReleaseAll();
            break;
        case Kind::Resize:
            engine_.screen().width = e.width;
            engine_.screen().height = e.height;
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
        if (key == KeyCode::Escape && !repeat) options_.ads->CloseShownAd();
        return;
    }
    held_.insert(key);
    engine_.input().SetKey(key, true);
    SetAxes();
    if (!repeat) PressBoundButton(key);
}

void InputFeed::KeyUp(KeyCode key) {
    if (key == KeyCode::None || !held_.erase(key)) return;
    engine_.input().SetKey(key, false);
    SetAxes();
}

void InputFeed::SetAxes() {
    engine_.input().SetAxis("Horizontal",
                            AxisOf(held_, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow));
    engine_.input().SetAxis("Vertical", AxisOf(held_, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow));
}

void InputFeed::PressBoundButton(KeyCode key) {
    for (const ButtonKey& binding : options_.buttonKeys) {
        if (binding.key != key) continue;
        for (const std::string& path : binding.buttons)
            if (Button* button = ShownButton(engine_, path)) {
                button->Press();
                return;
            }
    }
}

}  // namespace furrow::desktop
