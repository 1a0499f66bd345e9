#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace furrow {

/// Plays the states of an animation controller. Headless there are no clips: the animator keeps
/// the state it is in and the parameters the game set, which is what the game and its tests read.
class Animator : public Component {
public:
    float speed = 1;

    RuntimeAnimatorController* runtimeAnimatorController() const { return controller_; }
    /// Swaps the controller; the animator enters its entry state with fresh parameters.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    /// Plays a state from its start. A controller listed without states accepts any state; one
    /// that lists its states warns about an unknown name and keeps its state.
    void Play(std::string state);
    /// The state playing now; empty before a controller is set.
    std::string currentState() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    /// Seconds in the current state (scaled time times speed, while enabled and active).
    float stateTime() const { return stateTime_; }
    int playCount() const { return playCount_; }

    void SetBool(std::string name, bool value) { bools_[std::move(name)] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(std::string name, float value) { floats_[std::move(name)] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(std::string name, int value) { ints_[std::move(name)] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(std::string name) { triggers_.insert(std::move(name)); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    void Update() override;

private:
    RuntimeAnimatorController* controller_ = nullptr;
    std::string state_;
    float stateTime_ = 0;
    int playCount_ = 0;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
};

}  // namespace furrow
