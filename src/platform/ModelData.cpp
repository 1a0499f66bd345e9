#include "platform/ModelData.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
// The channel's value at time t (within its keys; held before the first and after the last).
void Sample(const ModelChannel& c, float t, ModelNode& node) {
    if (c.times.empty()) return;
    const int width = c.property == ModelProperty::Rotation ? 4 : 3;
    std::size_t k = std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin();
    std::size_t a = k == 0 ? 0 : k - 1, b = std::min(k, c.times.size() - 1);
    const float span = c.times[b] - c.times[a];
    const float f = span > 0 ? std::clamp((t - c.times[a]) / span, 0.0f, 1.0f) : 0.0f;
    const float* va = &c.values[a * width];
    const float* vb = &c.values[b * width];
    if (c.property == ModelProperty::Rotation) {
        node.rotation = Quaternion::Slerp({va[0], va[1], va[2], va[3]}, {vb[0], vb[1], vb[2], vb[3]}, f);
        return;
    }
    const Vector3 v = Vector3::LerpUnclamped({va[0], va[1], va[2]}, {vb[0], vb[1], vb[2]}, f);
    (c.property == ModelProperty::Translation ? node.translation : node.scale) = v;
}
}  // namespace

std::vector<Matrix4x4> ModelData::NodeTransforms(const ModelClip* clip, float time) const {
    std::vector<ModelNode> posed;
    const std::vector<ModelNode>* used = &nodes;
    if (clip && clip->length > 0) {
        posed = nodes;
        const float t = time - std::floor(time / clip->length) * clip->length;
        for (const ModelChannel& c : clip->channels)
            if (c.node >= 0 && static_cast<std::size_t>(c.node) < posed.size()) Sample(c, t, posed[c.node]);
        used = &posed;
    }
    std::vector<Matrix4x4> out;
    out.reserve(used->size());
    for (const ModelNode& n : *used) out.push_back(n.parent < 0 ? n.local() : out[n.parent] * n.local());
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
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? nullptr : FindClip(name.substr(slash + 1));
}

}  // namespace furrow
