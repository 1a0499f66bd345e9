#include "CustomEvents.h"

#include "platform/ClickBindingCodec.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void CustomEvents::OnEnable() {
    Engine& engine = this->engine();
    // A copy: an action may edit the list or the scene; a failing action is logged, the next runs.
    const std::vector<ClickBinding> actions = OnENableEvent;
    for (const ClickBinding& action : actions)
        engine.Guard(*this, "OnENableEvent " + action.Label(), [&action] { action.Invoke(); });
}

void CustomEvents::Register(TypeRegistry& registry) {
    registry.Add<CustomEvents>("CustomEvents").Field("OnENableEvent", &CustomEvents::OnENableEvent);
}

}  // namespace furrow
