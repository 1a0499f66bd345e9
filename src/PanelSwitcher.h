#pragma once
#include <vector>

#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// A menu control that only switches panels (closing a notice, opening the next screen): hides
/// the `hide` objects, then shows the `show` objects.
class PanelSwitcher : public Component {
public:
    std::vector<Handle<GameObject>> hide;
    std::vector<Handle<GameObject>> show;

    void Switch();

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
