#pragma once
#include "platform/Component.h"
#include "platform/Material.h"

namespace furrow {

/// Draws the object's mesh with its own material; hidden while disabled.
class Renderer : public Component {
public:
    Material material;
};

}  // namespace furrow
