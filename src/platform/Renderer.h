#pragma once
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Shape.h"

namespace furrow {

/// Draws one unit shape at its object's world position and rotation, sized by its world scale,
/// in its own material; hidden while disabled or while its object is inactive.
class Renderer : public Component {
public:
    Shape shape = Shape::Box;
    Material material;
};

}  // namespace furrow
