#pragma once
#include "platform/ModelData.h"
#include "platform/Shape.h"

namespace furrow::desktop {

/// One of the six unit shapes the renderers draw, as a one-piece model: triangles filling the cube
/// from -0.5 to 0.5 on the axes the shape spans, with outward normals and texture coordinates
/// (so the whole shape wears its renderer's material), in white.
ModelData ShapeMesh(Shape shape);

}  // namespace furrow::desktop
