#include "desktop/ModelBuffers.h"

#include <cstddef>

#include "desktop/InstanceLayout.h"

namespace furrow::desktop {
namespace {
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

std::vector<Vertex> Vertices(const ModelPrimitive& p) {
    std::vector<Vertex> out(p.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Vector3& v = p.positions[i];
        const Vector3 n = p.normals.empty() ? Vector3::up() : p.normals[i];
        const Vector2 uv = p.uvs.empty() ? Vector2{} : p.uvs[i];
        const Color c = p.colors.empty() ? p.baseColor : p.colors[i];
        out[i] = {{v.x, v.y, v.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    return out;
}

ModelBuffers::Piece Upload(const ModelPrimitive& p, int node, const Matrix4x4& placement, GLuint instances) {
    ModelBuffers::Piece piece;
    piece.takesMaterial = !p.uvs.empty();
    piece.node = node;
    piece.placement = placement;
    piece.indexCount = static_cast<GLsizei>(p.indices.size());
    const std::vector<Vertex> vertices = Vertices(p);
    glGenVertexArrays(1, &piece.vao);
    glBindVertexArray(piece.vao);
    glGenBuffers(1, &piece.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, piece.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[4] = {{0, 3, offsetof(Vertex, position)},
                       {1, 3, offsetof(Vertex, normal)},
                       {2, 2, offsetof(Vertex, uv)},
                       {InstanceLayout::kVertexColor, 4, offsetof(Vertex, color)}};
    for (const auto& a : attributes) {
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(a.offset));
        glEnableVertexAttribArray(a.location);
    }
    glGenBuffers(1, &piece.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, piece.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    InstanceLayout::Bind(instances);
    glBindVertexArray(0);
    return piece;
}
}  // namespace

ModelBuffers::ModelBuffers(const ModelData& model, GLuint instances) {
    const std::vector<Matrix4x4> placed = model.NodeTransforms();
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        if (model.nodes[n].mesh < 0) continue;
        for (const ModelPrimitive& p : model.meshes[model.nodes[n].mesh].primitives)
            if (!p.indices.empty()) pieces_.push_back(Upload(p, static_cast<int>(n), placed[n], instances));
    }
    const ModelBounds bounds = model.Bounds();
    radius_ = Vector3::Max(bounds.min * -1.0f, bounds.max).magnitude();
}

ModelBuffers::~ModelBuffers() {
    for (const Piece& p : pieces_) {
        GLuint buffers[2] = {p.vertices, p.indices};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &p.vao);
    }
}

}  // namespace furrow::desktop
