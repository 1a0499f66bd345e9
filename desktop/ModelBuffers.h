#pragma once
#include <vector>

#include <epoxy/gl.h>

#include "platform/ModelData.h"

namespace furrow::desktop {

/// A model's meshes on the GPU, uploaded once: one vertex array per primitive (position, normal
/// and texture coordinate at attribute locations 0 to 2, the vertex colour at
/// InstanceLayout::kVertexColor, instances from the given buffer), each placed by its node's
/// transform relative to the model's origin.
class ModelBuffers {
public:
    struct Piece {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        /// The piece has texture coordinates: it wears its renderer's material.
        bool takesMaterial = false;
        /// The node that places it, and where it places it at rest.
        int node = -1;
        Matrix4x4 placement;
    };

    ModelBuffers(const ModelData& model, GLuint instances);
    ~ModelBuffers();
    ModelBuffers(const ModelBuffers&) = delete;
    ModelBuffers& operator=(const ModelBuffers&) = delete;

    const std::vector<Piece>& pieces() const { return pieces_; }
    /// How far the model reaches from its origin, in its own metres.
    float radius() const { return radius_; }

private:
    std::vector<Piece> pieces_;
    float radius_ = 0;
};

}  // namespace furrow::desktop
