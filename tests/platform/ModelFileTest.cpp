#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/ExpectNear.h"
#include "platform/ModelFile.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

using test::ExpectNear;

std::string Shipped(const std::string& name) {
    return (std::filesystem::path(FURROW_CONTENT_DIR) / "models" / (name + ".glb")).string();
}

int NodeNamed(const ModelData& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The fence is three posts and two rails of tools/models/fence.json: five boxes of flat faces.
TEST(ModelFile, AGeneratedModelComesBackWithItsMeshAndBounds) {
    ModelData fence;
    std::string error;
    ASSERT_TRUE(ReadModelFile(Shipped("fence"), fence, error)) << error;
    ASSERT_EQ(fence.nodes.size(), 1u);
    EXPECT_EQ(fence.nodes[0].name, "Fence");
    ASSERT_EQ(fence.meshes.size(), 1u);
    ASSERT_EQ(fence.meshes[0].primitives.size(), 1u);
    const ModelPrimitive& p = fence.meshes[0].primitives[0];
    EXPECT_EQ(p.positions.size(), 5u * 24);
    EXPECT_EQ(p.indices.size(), 5u * 36);
    EXPECT_EQ(p.normals.size(), p.positions.size());
    EXPECT_EQ(p.colors.size(), p.positions.size());
    EXPECT_TRUE(p.uvs.empty()) << "a part that takes no texture has no texture coordinates";
    const ModelBounds b = fence.Bounds();
    ExpectNear(b.min, {-2.5f, 0, -0.08f});
    ExpectNear(b.max, {2.5f, 1.3f, 0.08f});
}

// Right, parent and clip survive the writer's and the reader's mirroring of glTF's axes.
TEST(ModelFile, NodesKeepTheirSidesTheirParentsAndTheirClips) {
    ModelData farmer;
    std::string error;
    ASSERT_TRUE(ReadModelFile(Shipped("farmer"), farmer, error)) << error;
    const int hand = NodeNamed(farmer, "HandRight"), arm = NodeNamed(farmer, "ArmRight");
    ASSERT_GE(hand, 0);
    EXPECT_EQ(farmer.nodes[hand].parent, arm);
    for (std::size_t i = 0; i < farmer.nodes.size(); ++i)
        EXPECT_LT(farmer.nodes[i].parent, static_cast<int>(i)) << "parents come first";
    const Vector3 right = farmer.NodeTransforms()[hand].MultiplyPoint({});
    EXPECT_GT(right.x, 0.2f);
    EXPECT_GT(right.z, 0.2f) << "the right hand reaches forward";
    const ModelClip* walk = farmer.FindClip("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_NEAR(walk->length, 0.5f, 1e-5);
    ASSERT_EQ(walk->channels.size(), 5u);
    EXPECT_EQ(walk->channels[0].property, ModelProperty::Rotation);
    EXPECT_EQ(walk->channels[0].values.size(), walk->channels[0].times.size() * 4);
    EXPECT_EQ(walk->channels[4].property, ModelProperty::Translation);
    EXPECT_EQ(farmer.FindClip("Dance"), nullptr);
}

// An animator's "controller/state" finds the controller's own clip, else the state's; a clip
// poses the nodes it moves and loops over its length.
TEST(ModelFile, AClipPosesTheNodesItMovesAndLoops) {
    ModelData farmer;
    std::string error;
    ASSERT_TRUE(ReadModelFile(Shipped("farmer"), farmer, error)) << error;
    const ModelClip* walk = farmer.FindClip("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(farmer.FindClip("farmer_walk/Walk"), walk);
    const ModelClip* carrying = farmer.FindClip("farmer_carry/Walk");
    ASSERT_NE(carrying, nullptr);
    EXPECT_NE(carrying, walk);
    EXPECT_EQ(farmer.FindClip("farmer_carry/Dance"), nullptr);

    const int foot = NodeNamed(farmer, "LegLeft"), head = NodeNamed(farmer, "Head");
    // The left leg's knee-high point, a stride apart half a loop later.
    auto knee = [&](float t) { return farmer.NodeTransforms(walk, t)[foot].MultiplyPoint({0, -0.4f, 0}); };
    EXPECT_GT(std::abs(knee(0).z - knee(walk->length / 2).z), 0.3f);
    ExpectNear(knee(0.1f), knee(0.1f + walk->length));
    ExpectNear(knee(0.1f), knee(0.1f - 3 * walk->length));
    // The head is not part of the walk: it rides on the hips' bob only.
    const Vector3 rest = farmer.NodeTransforms()[head].MultiplyPoint({});
    const Vector3 walking = farmer.NodeTransforms(walk, 0.1f)[head].MultiplyPoint({});
    EXPECT_NEAR(walking.x, rest.x, 1e-4);
    EXPECT_NEAR(walking.y, rest.y, 0.05f);
}

TEST(ModelFile, ABrokenFileIsAnError) {
    test::ScratchDir dir;
    std::ifstream in(Shipped("fence"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not glTF", "{\"models\": []}"},
        {"cut short", bytes.substr(0, bytes.size() / 2)},
    };
    for (const auto& c : cases) {
        ModelData out;
        std::string error;
        EXPECT_FALSE(ReadModelFile(dir.Write("bad.glb", c.text).string(), out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace furrow
