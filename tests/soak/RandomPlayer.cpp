#include "RandomPlayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "GameHost.h"
#include "WindowPlay.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/InputState.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace furrow::soak {
namespace {

// Per frame; at 60 frames a second a player turns the stick about once a second, taps a key every
// two seconds and clicks something three times a second.
constexpr double kStickTurn = 1.0 / 60;
constexpr double kKeyTap = 1.0 / 120;
constexpr double kWidgetUse = 1.0 / 20;
constexpr double kAdClose = 1.0 / 90;
constexpr double kSecondClick = 1.0 / 8;
constexpr double kFocusLoss = 1.0 / 3600;

constexpr std::array kWalkKeys = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D,
                                  KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::RightArrow};
constexpr std::array kButtonKeys = {KeyCode::Space, KeyCode::E, KeyCode::Escape};

// What a player types into a name field: letters, a space, accents, an emoji, nothing at all.
const std::array<std::string, 7> kTyping = {"a", "Zeb", " ", "é", "\xF0\x9F\x90\x84", "0123456789", ""};

float Held(const std::set<KeyCode>& held, KeyCode a, KeyCode b) { return held.contains(a) || held.contains(b) ? 1.f : 0.f; }

Button* ShownButton(Engine& engine, const std::string& path) {
    for (Scene* scene : engine.loadedScenes())
        if (GameObject* object = scene->Find(path); object && object->activeInHierarchy())
            if (auto* button = object->GetComponent<Button>(); button && button->enabled() && button->interactable)
                return button;
    return nullptr;
}

std::size_t LastCharacterStart(const std::string& text) {
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

bool Reachable(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* b = dynamic_cast<Button*>(&c)) return b->interactable;
    if (auto* t = dynamic_cast<Toggle*>(&c)) return t->interactable;
    if (auto* s = dynamic_cast<Slider*>(&c)) return s->interactable;
    if (auto* f = dynamic_cast<InputField*>(&c)) return f->interactable;
    return false;
}
}  // namespace

void RandomPlayer::BeforeFrame() {
    if (host_.ads().ShownAd()) {
        // A full-screen ad covers the game: the only thing to press is its close control.
        if (Chance(kAdClose)) {
            host_.ads().CloseShownAd();
            ++counts_.adsClosed;
        }
        return;
    }
    if (tapped_ != KeyCode::None && --tapFrames_ <= 0) {
        host_.engine().input().SetKey(tapped_, false);
        tapped_ = KeyCode::None;
    }
    if (Chance(kStickTurn)) MoveStick();
    if (tapped_ == KeyCode::None && Chance(kKeyTap)) TapKey();
    if (Chance(kWidgetUse)) {
        UseWidget();
        // The window hands over every click queued since the last frame: now and then a second
        // one lands in the same frame (a double click, or a click on what the first opened).
        if (Chance(kSecondClick)) UseWidget();
    }
    if (Chance(kFocusLoss)) {
        // The window lost focus: everything held is let go at once.
        host_.engine().input().ReleaseAll();
        walking_.clear();
        tapped_ = KeyCode::None;
        ++counts_.focusLost;
    }
}

void RandomPlayer::LetGo() {
    InputState& input = host_.engine().input();
    for (KeyCode key : walking_) input.SetKey(key, false);
    walking_.clear();
    if (tapped_ != KeyCode::None) input.SetKey(tapped_, false);
    tapped_ = KeyCode::None;
    input.SetAxis("Horizontal", 0);
    input.SetAxis("Vertical", 0);
}

void RandomPlayer::MoveStick() {
    InputState& input = host_.engine().input();
    for (KeyCode key : walking_) input.SetKey(key, false);
    walking_.clear();
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
        case 0:  // let go
            input.SetAxis("Horizontal", 0);
            input.SetAxis("Vertical", 0);
            break;
        case 1: {  // one or two walking keys held, as on a keyboard
            int count = std::uniform_int_distribution<int>(1, 2)(random_);
            for (int i = 0; i < count; ++i) {
                KeyCode key = kWalkKeys[std::uniform_int_distribution<std::size_t>(0, kWalkKeys.size() - 1)(random_)];
                walking_.insert(key);
                input.SetKey(key, true);
            }
            using K = KeyCode;
            input.SetAxis("Horizontal", Held(walking_, K::D, K::RightArrow) - Held(walking_, K::A, K::LeftArrow));
            input.SetAxis("Vertical", Held(walking_, K::W, K::UpArrow) - Held(walking_, K::S, K::DownArrow));
            break;
        }
        default: {  // an analogue push, now and then beyond the stick's range
            std::uniform_real_distribution<float> push(-1.2f, 1.2f);
            input.SetAxis("Horizontal", push(random_));
            input.SetAxis("Vertical", push(random_));
        }
    }
}

void RandomPlayer::TapKey() {
    tapped_ = kButtonKeys[std::uniform_int_distribution<std::size_t>(0, kButtonKeys.size() - 1)(random_)];
    tapFrames_ = std::uniform_int_distribution<int>(1, 12)(random_);
    host_.engine().input().SetKey(tapped_, true);
    ++counts_.keys;
    // The key presses the first button of its list that is shown, as the window's binding does.
    for (const desktop::ButtonKey& binding : GameButtonKeys()) {
        if (binding.key != tapped_) continue;
        for (const std::string& path : binding.buttons)
            if (Button* button = ShownButton(host_.engine(), path)) {
                button->Press();
                ++counts_.presses;
                return;
            }
    }
}

const std::vector<Component*>& RandomPlayer::Widgets() {
    Engine& engine = host_.engine();
    if (engine.walkVersion() != widgetsAt_) {
        widgets_.clear();
        for (Component* c : engine.components())
            if (dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) || dynamic_cast<Slider*>(c) ||
                dynamic_cast<InputField*>(c))
                widgets_.push_back(c);
        widgetsAt_ = engine.walkVersion();
    }
    return widgets_;
}

void RandomPlayer::UseWidget() {
    std::vector<Component*> reachable;
    for (Component* c : Widgets())
        if (Reachable(*c)) reachable.push_back(c);
    if (reachable.empty()) return;
    Edit(*reachable[std::uniform_int_distribution<std::size_t>(0, reachable.size() - 1)(random_)]);
}

void RandomPlayer::Edit(Component& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->Press();
        ++counts_.presses;
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        toggle->Press();
        ++counts_.presses;
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        float t = std::uniform_real_distribution<float>(0, 1)(random_);
        slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
        ++counts_.drags;
    } else if (auto* field = dynamic_cast<InputField*>(&widget)) {
        std::string text = field->text();
        if (!text.empty() && Chance(0.3)) text.erase(LastCharacterStart(text));  // a backspace
        else text += kTyping[std::uniform_int_distribution<std::size_t>(0, kTyping.size() - 1)(random_)];
        field->SetText(text);
        ++counts_.typed;
    }
}

}  // namespace furrow::soak
