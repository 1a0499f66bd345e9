#include "desktop/InstanceLayout.h"

namespace furrow::desktop {

void InstanceLayout::Bind(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = kFloats * sizeof(float);
    // The world matrix takes four attribute slots, one column each; then colour and uv.
    const int sizes[6] = {4, 4, 4, 4, 4, 4};
    int offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        glEnableVertexAttribArray(3 + a);
        glVertexAttribDivisor(3 + a, 1);
        offset += sizes[a];
    }
}

void InstanceLayout::Append(std::vector<float>& out, const Matrix4x4& world, Color color, Vector2 offset,
                            Vector2 scale) {
    out.insert(out.end(), world.m.begin(), world.m.end());
    out.insert(out.end(), {color.r, color.g, color.b, color.a, offset.x, offset.y, scale.x, scale.y});
}

}  // namespace furrow::desktop
