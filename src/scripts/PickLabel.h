#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class PlayerScript;
class TypeRegistry;

/// Names what the pick-up button does at this step: its Text shows the label of the first row
/// of `labels` that matches the current level and the farmer's `counter`, else its own text.
/// A row reads "LEVEL COUNTER label", the counter `*` for any.
class PickLabel : public Component {
public:
    Handle<PlayerScript> player;
    std::vector<std::string> labels;

    void Awake() override;
    /// Shown with the right label from its first frame on.
    void OnEnable() override { Show(); }
    void LateUpdate() override { Show(); }

    static void Register(TypeRegistry& registry);

private:
    void Show();
    std::string otherwise_;  // the text the scene gave
};

}  // namespace furrow
