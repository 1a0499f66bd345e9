#include "platform/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <tiny_gltf.h>

namespace furrow {
namespace {
struct BadModel : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One component of an accessor's element as a float, normalised integers mapped to 0..1.
float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return static_cast<float>(v);
    }
    default: throw BadModel("unsupported component type " + std::to_string(type));
    }
}

/// An accessor's elements, `width` floats each (its own width when 0).
std::vector<float> Floats(const tinygltf::Model& m, int index, int width = 0) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size()))
        throw BadModel("no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = m.accessors[index];
    if (a.sparse.isSparse || a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        throw BadModel("accessor " + std::to_string(index) + " has no plain buffer view");
    const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) throw BadModel("bad buffer view");
    const std::vector<unsigned char>& bytes = m.buffers[view.buffer].data;
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    if (components <= 0 || size <= 0 || stride <= 0)
        throw BadModel("accessor " + std::to_string(index) + " is malformed");
    if (width == 0) width = components;
    const std::size_t start = view.byteOffset + a.byteOffset;
    const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(size);
    if (a.count > 0 && (a.byteOffset + (a.count - 1) * stride + element > view.byteLength ||
                        view.byteOffset + view.byteLength > bytes.size()))
        throw BadModel("accessor " + std::to_string(index) + " runs past its buffer");
    std::vector<float> out;
    out.reserve(a.count * width);
    for (std::size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < width; ++c)
            out.push_back(c < components
                              ? Component(&bytes[start + i * stride + c * size], a.componentType, a.normalized)
                              : 1.0f);
    return out;
}

float ToSrgb(float linear) {
    linear = std::clamp(linear, 0.0f, 1.0f);
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Color SrgbColor(const float* linear) { return {ToSrgb(linear[0]), ToSrgb(linear[1]), ToSrgb(linear[2]), linear[3]}; }

// Mirroring X turns a right-handed rotation (x, y, z, w) into (x, -y, -z, w).
Quaternion Mirrored(const float* q) { return {q[0], -q[1], -q[2], q[3]}; }

int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) throw BadModel("a primitive is not made of triangles");
    ModelPrimitive out;
    const std::vector<float> positions = Floats(m, Attribute(p, "POSITION"), 3);
    const std::size_t count = positions.size() / 3;
    for (std::size_t i = 0; i < count; ++i)
        out.positions.push_back({-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
    if (int a = Attribute(p, "NORMAL"); a >= 0) {
        const std::vector<float> n = Floats(m, a, 3);
        for (std::size_t i = 0; i < n.size() / 3; ++i) out.normals.push_back({-n[3 * i], n[3 * i + 1], n[3 * i + 2]});
    }
    if (int a = Attribute(p, "TEXCOORD_0"); a >= 0) {
        const std::vector<float> uv = Floats(m, a, 2);
        for (std::size_t i = 0; i < uv.size() / 2; ++i) out.uvs.push_back({uv[2 * i], uv[2 * i + 1]});
    }
    if (int a = Attribute(p, "COLOR_0"); a >= 0) {
        const std::vector<float> c = Floats(m, a, 4);
        for (std::size_t i = 0; i < c.size() / 4; ++i) out.colors.push_back(SrgbColor(&c[4 * i]));
    }
    if ((!out.normals.empty() && out.normals.size() != count) || (!out.uvs.empty() && out.uvs.size() != count) ||
        (!out.colors.empty() && out.colors.size() != count))
        throw BadModel("a primitive's attributes differ in length");
    if (p.indices >= 0) {
        for (float i : Floats(m, p.indices, 1)) out.indices.push_back(static_cast<std::uint32_t>(i));
    } else {
        for (std::size_t i = 0; i < count; ++i) out.indices.push_back(static_cast<std::uint32_t>(i));
    }
    if (out.indices.size() % 3 != 0) throw BadModel("a primitive's indices are not whole triangles");
    for (std::uint32_t i : out.indices)
        if (i >= count) throw BadModel("a primitive's index is out of range");
    // The mirror turns the winding; swapping two corners turns it back.
    for (std::size_t t = 0; t < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    if (p.material >= 0 && p.material < static_cast<int>(m.materials.size())) {
        const std::vector<double>& f = m.materials[p.material].pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) {
            const float linear[4] = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                     static_cast<float>(f[3])};
            out.baseColor = SrgbColor(linear);
        }
    }
    return out;
}

ModelNode ReadNode(const tinygltf::Node& n, int parent) {
    ModelNode out;
    out.name = n.name;
    out.parent = parent;
    out.mesh = n.mesh;
    auto f = [](const std::vector<double>& v) {
        std::vector<float> r(v.begin(), v.end());
        return r;
    };
    if (n.matrix.size() == 16)
        throw BadModel("node \"" + n.name + "\" is placed by a matrix; translation, rotation and scale are read");
    if (n.translation.size() == 3)
        out.translation = {-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                           static_cast<float>(n.translation[2])};
    if (n.rotation.size() == 4) out.rotation = Mirrored(f(n.rotation).data());
    if (n.scale.size() == 3)
        out.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return out;
}

// Parents before children, whatever order the file lists its nodes in; `order` maps a file
// node to its place.
void AddTree(const tinygltf::Model& m, int node, int parent, ModelData& out, std::vector<int>& order) {
    if (node < 0 || node >= static_cast<int>(m.nodes.size()) || order[node] >= 0)
        throw BadModel("the node tree is malformed");
    order[node] = static_cast<int>(out.nodes.size());
    out.nodes.push_back(ReadNode(m.nodes[node], parent));
    if (out.nodes.back().mesh >= static_cast<int>(m.meshes.size())) throw BadModel("a node names no mesh");
    for (int child : m.nodes[node].children) AddTree(m, child, order[node], out, order);
}

ModelClip ReadClip(const tinygltf::Model& m, const tinygltf::Animation& a, const std::vector<int>& order) {
    ModelClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
        if (c.target_path == "weights") continue;
        if (c.target_node < 0 || c.target_node >= static_cast<int>(order.size()) || order[c.target_node] < 0 ||
            c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
            throw BadModel("animation \"" + a.name + "\" has a channel without its node or sampler");
        ModelChannel ch;
        ch.node = order[c.target_node];
        const bool rotation = c.target_path == "rotation";
        ch.property = rotation                   ? ModelProperty::Rotation
                      : c.target_path == "scale" ? ModelProperty::Scale
                                                 : ModelProperty::Translation;
        ch.times = Floats(m, a.samplers[c.sampler].input, 1);
        ch.values = Floats(m, a.samplers[c.sampler].output, rotation ? 4 : 3);
        if (ch.values.size() != ch.times.size() * (rotation ? 4 : 3))
            throw BadModel("animation \"" + a.name + "\" has keys and values of different counts");
        const int width = rotation ? 4 : 3;
        for (std::size_t k = 0; k < ch.times.size(); ++k) {
            float* v = &ch.values[k * width];
            if (rotation) {
                v[1] = -v[1];
                v[2] = -v[2];
            } else if (ch.property == ModelProperty::Translation) {
                v[0] = -v[0];
            }
        }
        if (!ch.times.empty()) clip.length = std::max(clip.length, ch.times.back());
        clip.channels.push_back(std::move(ch));
    }
    return clip;
}
}  // namespace

bool ReadModelFile(const std::string& path, ModelData& out, std::string& error) {
    tinygltf::Model m;
    tinygltf::TinyGLTF loader;
    std::string warning;
    if (!loader.LoadBinaryFromFile(&m, &error, &warning, path)) {
        if (error.empty()) error = path + ": not a glTF binary file";
        return false;
    }
    try {
        ModelData data;
        for (const tinygltf::Mesh& mesh : m.meshes) {
            ModelMesh& into = data.meshes.emplace_back();
            into.name = mesh.name;
            for (const tinygltf::Primitive& p : mesh.primitives) into.primitives.push_back(ReadPrimitive(m, p));
        }
        std::vector<int> order(m.nodes.size(), -1);
        const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
        if (scene < static_cast<int>(m.scenes.size()))
            for (int root : m.scenes[scene].nodes) AddTree(m, root, -1, data, order);
        for (const tinygltf::Animation& a : m.animations) data.clips.push_back(ReadClip(m, a, order));
        out = std::move(data);
        return true;
    } catch (const BadModel& e) {
        error = path + ": " + e.what();
        return false;
    }
}

}  // namespace furrow
