#include "platform/Input.h"

#include <map>

#include "platform/Mathf.h"
#include "platform/Time.h"

namespace furrow {
namespace {
struct Held {
    bool held = false;
    long long changedInFrame = -1;
};

std::map<std::string, float, std::less<>> axes;
std::map<std::string, Held, std::less<>> buttons;
std::map<KeyCode, Held> keys;

void Set(Held& h, bool held) {
    if (h.held == held) return;
    h.held = held;
    h.changedInFrame = Time::frameCount;
}

template <class Map, class K>
Held Get(const Map& map, const K& k) {
    auto it = map.find(k);
    return it == map.end() ? Held{} : it->second;
}
}  // namespace

float Input::GetAxis(std::string_view axis) {
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view axis, float value) {
    auto it = axes.find(axis);
    if (it == axes.end()) it = axes.emplace(std::string(axis), 0.0f).first;
    it->second = Mathf::Clamp(value, -1.0f, 1.0f);
}

bool Input::GetKey(KeyCode key) { return Get(keys, key).held; }
bool Input::GetKeyDown(KeyCode key) {
    Held h = Get(keys, key);
    return h.held && h.changedInFrame == Time::frameCount;
}
bool Input::GetKeyUp(KeyCode key) {
    Held h = Get(keys, key);
    return !h.held && h.changedInFrame == Time::frameCount;
}
void Input::SetKey(KeyCode key, bool held) { Set(keys[key], held); }

bool Input::GetButton(std::string_view button) { return Get(buttons, button).held; }
bool Input::GetButtonDown(std::string_view button) {
    Held h = Get(buttons, button);
    return h.held && h.changedInFrame == Time::frameCount;
}
bool Input::GetButtonUp(std::string_view button) {
    Held h = Get(buttons, button);
    return !h.held && h.changedInFrame == Time::frameCount;
}
void Input::SetButton(std::string_view button, bool held) {
    auto it = buttons.find(button);
    if (it == buttons.end()) it = buttons.emplace(std::string(button), Held{}).first;
    Set(it->second, held);
}

void Input::Reset() {
    axes.clear();
    buttons.clear();
    keys.clear();
}

}  // namespace furrow
