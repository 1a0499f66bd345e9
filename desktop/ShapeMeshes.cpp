#include "desktop/ShapeMeshes.h"

#include <cmath>
#include <numbers>

namespace furrow::desktop {
namespace {
constexpr int kSegments = 20;
// Must stay even: RoundBody relies on a middle ring lying exactly on the equator.
constexpr int kRings = 12;

using Mesh = ModelPrimitive;

void AddVertex(Mesh& m, float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    m.positions.push_back({x, y, z});
    m.normals.push_back({nx, ny, nz});
    m.uvs.push_back({u, v});
}

std::uint32_t VertexCount(const Mesh& m) { return static_cast<std::uint32_t>(m.positions.size()); }

// A quad from four vertices added in order around its face.
void AddQuadIndices(Mesh& m, std::uint32_t first) {
    // Splits the quad along the diagonal from its first to its third vertex: first = 4 gives 4, 5,
    // 6 and 4, 6, 7.
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Mesh Box() {
    Mesh m;
    // Each face: its normal and two in-plane axes.
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& f : faces) {
        auto first = VertexCount(m);
        for (const auto& c : corners) {
            float p[3];
            for (int i = 0; i < 3; ++i) p[i] = 0.5f * (f[i] + c[0] * f[3 + i] + c[1] * f[6 + i]);
            AddVertex(m, p[0], p[1], p[2], f[0], f[1], f[2], (c[0] + 1) / 2, (c[1] + 1) / 2);
        }
        AddQuadIndices(m, first);
    }
    return m;
}

Mesh Plane() {
    Mesh m;
    // Lies flat at y = 0 with its normal up, whereas Quad stands upright with its normal along -Z.
    AddVertex(m, -0.5f, 0, -0.5f, 0, 1, 0, 0, 0);
    AddVertex(m, -0.5f, 0, 0.5f, 0, 1, 0, 0, 1);
    AddVertex(m, 0.5f, 0, 0.5f, 0, 1, 0, 1, 1);
    AddVertex(m, 0.5f, 0, -0.5f, 0, 1, 0, 1, 0);
    AddQuadIndices(m, 0);
    return m;
}

Mesh Quad() {
    Mesh m;
    AddVertex(m, -0.5f, -0.5f, 0, 0, 0, -1, 0, 0);
    AddVertex(m, 0.5f, -0.5f, 0, 0, 0, -1, 1, 0);
    AddVertex(m, 0.5f, 0.5f, 0, 0, 0, -1, 1, 1);
    AddVertex(m, -0.5f, 0.5f, 0, 0, 0, -1, 0, 1);
    AddQuadIndices(m, 0);
    return m;
}

// Rings of latitude from the bottom pole to the top one; a capsule stretches its two halves
// apart by `stretch` along Y.
Mesh RoundBody(float radius, float stretch) {
    Mesh m;
    for (int r = 0; r <= kRings; ++r) {
        float lat = std::numbers::pi_v<float> * (static_cast<float>(r) / kRings - 0.5f);
        float y = std::sin(lat), ring = std::cos(lat);
        // Rings below the equator move down, those above move up, and the equator stays. With
        // radius 0.25 and stretch 0.5 the poles land at -0.25 - 0.25 = -0.5 and at 0.5.
        float shift = r * 2 < kRings ? -stretch / 2 : r * 2 > kRings ? stretch / 2 : 0;
        // Runs one step past the last segment: the closing vertex repeats the first position but
        // has u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= kSegments; ++s) {
            float lon = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            float x = ring * std::cos(lon), z = ring * std::sin(lon);
            // x, y, z is a point on the unit sphere, so it serves as the normal unchanged.
            AddVertex(m, radius * x, radius * y + shift, radius * z, x, y, z, static_cast<float>(s) / kSegments,
                      static_cast<float>(r) / kRings);
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // A ring holds kSegments + 1 = 21 vertices, so b is the vertex right above a: r = 1, s
            // = 2 gives a = 23 and b = 44.
            auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s), b = a + kSegments + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

Mesh Cylinder() {
    Mesh m;
    for (int s = 0; s <= kSegments; ++s) {
        float lon = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        float x = std::cos(lon), z = std::sin(lon), u = static_cast<float>(s) / kSegments;
        AddVertex(m, 0.5f * x, -0.5f, 0.5f * z, x, 0, z, u, 0);
        AddVertex(m, 0.5f * x, 0.5f, 0.5f * z, x, 0, z, u, 1);
    }
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        std::uint32_t a = 2 * s;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    for (float side : {-1.0f, 1.0f}) {
        auto centre = VertexCount(m);
        AddVertex(m, 0, 0.5f * side, 0, 0, side, 0, 0.5f, 0.5f);
        for (int s = 0; s <= kSegments; ++s) {
            float lon = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            float x = std::cos(lon), z = std::sin(lon);
            AddVertex(m, 0.5f * x, 0.5f * side, 0.5f * z, 0, side, 0, 0.5f + x / 2, 0.5f + z / 2);
        }
        for (std::uint32_t s = 0; s < kSegments; ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}
}  // namespace

namespace {
Mesh UnitMesh(Shape shape) {
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Cylinder: return Cylinder();
        case Shape::Sphere: return RoundBody(0.5f, 0);
        case Shape::Capsule: return RoundBody(0.25f, 0.5f);
        case Shape::Plane: return Plane();
        case Shape::Quad: break;
    }
    return Quad();
}
}  // namespace

ModelData ShapeMesh(Shape shape) {
    ModelData model;
    model.meshes.push_back({"", {UnitMesh(shape)}});
    model.nodes.emplace_back().mesh = 0;
    return model;
}

}  // namespace furrow::desktop
