#pragma once

namespace furrow {

/// The unit shapes a renderer draws. Each is centred on its object's origin and just fills the
/// cube from -0.5 to 0.5 on every axis it spans, so the object's world scale is the size of its
/// bounding box in world units.
enum class Shape {
    Box,       ///< the cube itself
    Cylinder,  ///< axis along Y: diameter 1, height 1
    Sphere,    ///< diameter 1
    Capsule,   ///< axis along Y: height 1 from end to end, diameter 0.5 (round ends of radius 0.25)
    Plane,     ///< 1 x 1 in XZ at y = 0, its face towards +Y; scale.y does not show
    Quad,      ///< 1 x 1 in XY at z = 0, its face towards -Z (seen by a camera looking along +Z)
};

}  // namespace furrow
