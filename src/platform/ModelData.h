#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/Vector2.h"

namespace furrow {

/// One drawable piece of a mesh in the engine's axes: triangles over its vertices, coloured per
/// vertex when `colors` is filled, otherwise in its base colour. `uvs` is empty when the piece
/// takes no texture.
struct ModelPrimitive {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    Color baseColor;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

/// A node of the model's tree: its transform relative to its parent (-1: the model's origin) and
/// the mesh it places (-1: none). Parts that move are nodes of their own.
struct ModelNode {
    std::string name;
    int parent = -1;
    int mesh = -1;
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    Matrix4x4 local() const { return Matrix4x4::TRS(translation, rotation, scale); }
};

enum class ModelProperty { Translation, Rotation, Scale };

/// Key frames of one property of one node: `values` holds 3 floats a key (4 for a rotation,
/// x y z w), linearly interpolated.
struct ModelChannel {
    int node = 0;
    ModelProperty property = ModelProperty::Translation;
    std::vector<float> times;
    std::vector<float> values;
};

/// An animation by name, as data: the front-end poses the model from it.
struct ModelClip {
    std::string name;
    float length = 0;
    std::vector<ModelChannel> channels;
};

struct ModelBounds {
    Vector3 min, max;
};

/// A model's content: meshes, the node tree (parents before children) and its clips.
struct ModelData {
    std::vector<ModelMesh> meshes;
    std::vector<ModelNode> nodes;
    std::vector<ModelClip> clips;

    /// Each node's transform relative to the model's origin, in node order: at rest, or posed by
    /// `clip` at `time` seconds (looping over its length), where it animates a node.
    std::vector<Matrix4x4> NodeTransforms(const ModelClip* clip = nullptr, float time = 0) const;
    /// The box around every placed vertex, relative to the model's origin; zero when empty.
    ModelBounds Bounds() const;
    /// The clip of that name. A name "SET/CLIP" (an animator's controller and state) falls back to
    /// the clip named CLIP, so a model needs its own clip for a controller only where it differs.
    const ModelClip* FindClip(const std::string& name) const;
};

}  // namespace furrow
