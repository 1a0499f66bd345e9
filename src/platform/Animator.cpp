#include "platform/Animator.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    controller_ = controller;
    // A null controller, or one that lists no states, leaves the state name empty.
    state_ = controller && !controller->states.empty() ? controller->states.front() : std::string();
    stateTime_ = 0;
    // Parameters belong to the controller: a new one starts from its defaults.
    bools_.clear();
    floats_.clear();
    ints_.clear();
    triggers_.clear();
}

void Animator::Play(std::string state) {
    if (!controller_) {
        Debug::LogWarning("[anim] " + gameObject().Path() + ": no controller to play \"" + state + "\"");
        return;
    }
    const auto& states = controller_->states;
    if (!states.empty() && std::find(states.begin(), states.end(), state) == states.end()) {
        Debug::LogWarning("[anim] " + gameObject().Path() + ": controller \"" + controller_->name +
                          "\" has no state \"" + state + "\"");
        return;
    }
    // Playing the current state again also restarts it and counts as another play.
    state_ = std::move(state);
    stateTime_ = 0;
    ++playCount_;
}

// The getters use find, so reading an unset parameter gives false or zero without creating it.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Update() { stateTime_ += engine().time().deltaTime * speed; }

}  // namespace furrow
