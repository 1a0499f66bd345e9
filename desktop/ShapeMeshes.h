#pragma once
#include <cstdint>
#include <vector>

#include "platform/Shape.h"

namespace furrow::desktop {

/// One vertex of a unit shape: position, outward normal and texture coordinate.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// A unit shape as triangles, filling the cube from -0.5 to 0.5 on the axes it spans.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The mesh of one of the six shapes the renderers draw.
Mesh ShapeMesh(Shape shape);

}  // namespace furrow::desktop
