#pragma once
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Shape.h"

namespace furrow {

/// Draws its model, or without one a unit shape, at its object's world position and rotation, in
/// its own material; hidden while disabled or while its object is inactive. A unit shape is sized
/// by the object's world scale; a model, authored in metres, is multiplied by it.
class Renderer : public Component {
public:
    Shape shape = Shape::Box;
    Model* model = nullptr;
    Material material;
};

}  // namespace furrow
