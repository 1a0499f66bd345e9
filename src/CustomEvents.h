#pragma once
#include <vector>

#include "platform/ClickBinding.h"
#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// Runs the actions configured on it, in order, every time it is enabled.
class CustomEvents : public Component {
public:
    std::vector<ClickBinding> OnENableEvent;

    void OnEnable() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
