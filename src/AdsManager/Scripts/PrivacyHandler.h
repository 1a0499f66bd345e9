#pragma once
#include "platform/Component.h"

namespace furrow {

class Button;
class TypeRegistry;

/// Makes the button on its own object open the privacy policy, in any scene.
class PrivacyHandler : public Component {
public:
    /// Taken from this object at the first frame, whatever the scene set.
    Handle<Button> PrivacyPolicyBtn;

    void Start() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
