#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace furrow {

/// An on/off switch; listeners hear every change of isOn.
class Toggle : public Component {
public:
    bool interactable = true;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    /// A player's press: flips isOn when active in hierarchy, enabled and interactable.
    bool Press();

    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

private:
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace furrow
