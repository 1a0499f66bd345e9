#include "platform/Button.h"

#include "platform/Engine.h"

namespace furrow {

void Button::AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
    Engine& engine = this->engine();
    // Copies: a handler may edit the lists or the scene while we walk them.
    std::vector<ClickBinding> bindings = onClick;
    std::vector<std::function<void()>> listeners = listeners_;
    for (const ClickBinding& b : bindings) engine.Guard(*this, "onClick " + b.Label(), [&b] { b.Invoke(); });
    for (const auto& listener : listeners) engine.Guard(*this, "onClick listener", [&listener] { listener(); });
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !interactable) return false;
    Click();
    return true;
}

}  // namespace furrow
