#include "platform/ModelData.h"

#include <algorithm>

namespace furrow {

std::vector<Matrix4x4> ModelData::NodeTransforms() const {
    std::vector<Matrix4x4> out;
    out.reserve(nodes.size());
    for (const ModelNode& n : nodes) out.push_back(n.parent < 0 ? n.local() : out[n.parent] * n.local());
    return out;
}

ModelBounds ModelData::Bounds() const {
    const std::vector<Matrix4x4> placed = NodeTransforms();
    bool any = false;
    ModelBounds b;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].mesh < 0) continue;
        for (const ModelPrimitive& p : meshes[nodes[i].mesh].primitives)
            for (const Vector3& v : p.positions) {
                Vector3 w = placed[i].MultiplyPoint(v);
                b.min = any ? Vector3{std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)} : w;
                b.max = any ? Vector3{std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)} : w;
                any = true;
            }
    }
    return b;
}

const ModelClip* ModelData::FindClip(const std::string& name) const {
    for (const ModelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace furrow
