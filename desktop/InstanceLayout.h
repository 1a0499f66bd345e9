#pragma once
#include <vector>

#include <epoxy/gl.h>

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/Vector2.h"

namespace furrow::desktop {

/// What each drawn instance of a mesh carries, at attribute locations 3 to 8: its world matrix
/// (four columns), its colour, its texture offset and scale. A mesh's own vertex colour, where it
/// has one, is location 10.
struct InstanceLayout {
    static constexpr int kFloats = 16 + 4 + 4;
    static constexpr GLuint kVertexColor = 10;

    /// Points the bound vertex array's instance attributes into `buffer`.
    static void Bind(GLuint buffer);
    /// Appends one instance to `out`.
    static void Append(std::vector<float>& out, const Matrix4x4& world, Color color, Vector2 offset, Vector2 scale);
};

}  // namespace furrow::desktop
