#pragma once
#include <functional>
#include <vector>

#include "platform/ClickBinding.h"
#include "platform/Component.h"

namespace furrow {

/// A push button: the click list set in the scene, then listeners added by code.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;

    void AddListener(std::function<void()> listener);
    /// Drops the code listeners; the scene's click list stays.
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    /// Runs the click list in order, then the listeners; a failing one is logged and the next runs.
    void Click();
    /// What a player can do: clicks only when the object is active in hierarchy, the button enabled
    /// and interactable. True when it clicked.
    bool Press();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace furrow
