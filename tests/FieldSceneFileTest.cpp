#include "FieldFixture.h"
#include "platform/SceneLoader.h"

namespace furrow::test {
namespace {

using FieldSceneFile = FieldFixture;

// Level designers lay the field out in scene files: every field and button of the three
// components is named there as the game names it.
TEST_F(FieldSceneFile, NamesEveryFieldAndPanelOperation) {
    engine.assets().Add<Texture2D>("seeded");
    std::string error;
    auto scene = SceneLoader::Parse(R"({"objects": [{"name": "Field", "children": [
        {"name": "Tile", "tag": "Garbage", "components": [{"type": "BoxCollider"}]},
        {"name": "Bar", "components": [{"type": "Slider"}]},
        {"name": "Panel", "children": [
            {"name": "buy", "components": [{"type": "Button", "fields": {"onClick": [
                {"target": "/Field/Tractor", "call": "TerrainTextureChanger.Buyplough2"}]}}]},
            {"name": "first", "components": [{"type": "Button", "fields": {"onClick": [
                {"target": "/Field/Tractor", "call": "TerrainTextureChanger.OnPlough"}]}}]},
            {"name": "second", "components": [{"type": "Button", "fields": {"onClick": [
                {"target": "/Field/Tractor", "call": "TerrainTextureChanger.OnPlough2"}]}}]}]},
        {"name": "Tractor", "components": [{"type": "TerrainTextureChanger", "fields": {
            "totalcounter": 200, "counter": 3, "garbageSlider": "/Field/Bar",
            "buyploughpanel": "/Field/Panel", "buybtn": "/Field/Panel/buy"}}]},
        {"name": "Seeder", "components": [
            {"type": "seedertexture", "fields": {"seeeder": "seeded", "totalcounter": 150, "counter": 4,
                                                  "garbageSlider": "/Field/Bar"}},
            {"type": "seeder", "fields": {"seederobjectes": ["/Field/Tile"]}}]}]}]})",
                                    "Field.json", -1, error, engine);
    ASSERT_NE(scene, nullptr) << error;
    GameObject& tractor = *scene->Find("/Field/Tractor");
    auto& changer = *tractor.GetComponent<TerrainTextureChanger>();
    EXPECT_EQ(changer.totalcounter, 200);
    EXPECT_EQ(changer.counter, 3);
    EXPECT_EQ(changer.garbageSlider.get(), scene->Find("/Field/Bar")->GetComponent<Slider>());
    EXPECT_EQ(changer.buyploughpanel.get(), scene->Find("/Field/Panel"));
    EXPECT_EQ(changer.buybtn.get(), scene->Find("/Field/Panel/buy"));
    GameObject& implement = *scene->Find("/Field/Seeder");
    auto& pass = *implement.GetComponent<seedertexture>();
    EXPECT_EQ(pass.seeeder, Tex("seeded"));
    EXPECT_EQ(pass.totalcounter, 150);
    EXPECT_EQ(pass.Counter(), 4);
    EXPECT_EQ(pass.garbageSlider.get(), changer.garbageSlider.get());
    ASSERT_EQ(implement.GetComponent<seeder>()->seederobjectes.size(), 1u);
    EXPECT_EQ(implement.GetComponent<seeder>()->seederobjectes[0].get(), scene->Find("/Field/Tile"));
}

}  // namespace
}  // namespace furrow::test
