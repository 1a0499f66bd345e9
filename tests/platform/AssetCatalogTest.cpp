#include <string>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/ModelData.h"
#include "support/ScratchDir.h"
#include "support/TestImages.h"

namespace furrow {
namespace {

/// A catalog file in a scratch directory, with the pictures and models beside it that a test writes.
struct CatalogFiles : ::testing::Test {
    Engine engine;
    test::ScratchDir dir;

    AssetCatalog& Load(const std::string& json) {
        dir.Write("assets.json", json);
        Debug::ClearCapture();
        EXPECT_TRUE(engine.assets().Load((dir.path() / "assets.json").string()));
        return engine.assets();
    }
};

TEST_F(CatalogFiles, TexturesTakeTheirPicturesThroughTheImageGate) {
    dir.Write("textures/grass.png", test::PngImage(8, 4));
    dir.Write("textures/broken.png", test::PngHeaderOnly(8, 4));
    dir.Write("textures/flag.png", test::PngImage(6, 3));
    AssetCatalog& catalog = Load(R"({"textures": ["grass", "broken", {"name": "plain", "width": 32, "height": 16}],
                                    "sprites": [{"name": "flag_1", "texture": "flag"}]})");
    const Texture2D& grass = *catalog.Find<Texture2D>("grass");
    EXPECT_EQ(grass.width, 8);
    EXPECT_EQ(grass.height, 4);
    EXPECT_EQ(grass.pixels.size(), 8u * 4 * 4);
    EXPECT_EQ(catalog.Find<Sprite>("flag_1")->texture->pixels.size(), 6u * 3 * 4)
        << "a sprite's texture has its picture too";
    const Texture2D& plain = *catalog.Find<Texture2D>("plain");
    EXPECT_TRUE(plain.pixels.empty()) << "no file, no picture";
    EXPECT_EQ(plain.width, 32);
    const Texture2D& broken = *catalog.Find<Texture2D>("broken");
    EXPECT_TRUE(broken.pixels.empty());
    EXPECT_TRUE(Debug::CaptureContains("[assets] texture broken: "));
    EXPECT_EQ(Debug::Captured().size(), 1u);
}

TEST_F(CatalogFiles, AModelIsReadOnFirstUseAndAMissingFileIsReportedOnce) {
    AssetCatalog& catalog = Load(R"({"models": ["cart"]})");
    const Model* cart = catalog.Find<Model>("cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->file, (dir.path() / "models" / "cart.glb").string());
    EXPECT_TRUE(Debug::Captured().empty()) << "nothing is read before the model is asked for";
    EXPECT_TRUE(cart->data().nodes.empty());
    EXPECT_TRUE(cart->data().meshes.empty());
    EXPECT_TRUE(Debug::CaptureContains("[assets] model cart: "));
    EXPECT_EQ(Debug::Captured().size(), 1u);
}

}  // namespace
}  // namespace furrow
