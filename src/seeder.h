#pragma once
#include <vector>

#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// Arms the field for the next pass: every tile's collider on again when this object is enabled.
class seeder : public Component {
public:
    std::vector<Handle<GameObject>> seederobjectes;

    void OnEnable() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
