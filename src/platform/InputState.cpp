#include "platform/InputState.h"

#include "platform/Mathf.h"

namespace furrow {

void InputState::SetAxis(std::string_view axis, float value) {
    auto it = pendingAxes_.find(axis);
    if (it == pendingAxes_.end()) it = pendingAxes_.emplace(std::string(axis), 0.0f).first;
    it->second = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputState::Write(Switch& s, bool held) {
    // Writing the same state again records no edge, so a key held across many writes goes down
    // once.
    if (s.written == held) return;
    s.written = held;
    // A tap between two frames still counts: down and up both show in the next frame.
    (held ? s.pressed : s.released) = true;
}

void InputState::SetKey(KeyCode key, bool held) { Write(keys_[key], held); }

void InputState::SetButton(std::string_view button, bool held) {
    auto it = buttons_.find(button);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(button), Switch{}).first;
    Write(it->second, held);
}

void InputState::AddDelta(std::string_view name, float amount) {
    auto it = pendingDeltas_.find(name);
    if (it == pendingDeltas_.end()) it = pendingDeltas_.emplace(std::string(name), 0.0f).first;
    it->second += amount;
}

void InputState::ReleaseAll() {
    for (auto& [key, s] : keys_) Write(s, false);
    for (auto& [name, s] : buttons_) Write(s, false);
    for (auto& [name, value] : pendingAxes_) value = 0;
    pendingDeltas_.clear();
}

// A press and release between two snapshots gives held false with down and up both true. Clearing
// the edges afterwards limits them to one frame, while the written state carries on.
void InputState::Take(Switch& s) {
    s.held = s.written;
    s.down = s.pressed;
    s.up = s.released;
    s.pressed = s.released = false;
}

void InputState::Snapshot() {
    for (auto& [key, s] : keys_) Take(s);
    for (auto& [name, s] : buttons_) Take(s);
    axes_ = pendingAxes_;
    deltas_.swap(pendingDeltas_);
    pendingDeltas_.clear();
}

float InputState::Axis(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

float InputState::Delta(std::string_view name) const {
    auto it = deltas_.find(name);
    return it == deltas_.end() ? 0.0f : it->second;
}

}  // namespace furrow
