#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/FieldCodec.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

struct StartPose {
    Transform* p_transform = nullptr;
    static void Describe(auto& r) { r.Field("p_transform", &StartPose::p_transform); }
};

class Holder : public Component {
public:
    GameObject* target = nullptr;
    std::vector<GameObject*> Levels;
    std::vector<StartPose> player_pos;
    BoxCollider* zone = nullptr;
    Texture2D* texture = nullptr;
    int count = 0;
    float speed = 0;
    std::string label;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Bump(int by) { count += by; }
};

class SceneFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterPlatformTypes(TypeRegistry::Instance());
        TypeRegistry::Instance()
            .Add<Holder>("TestHolder")
            .Field("target", &Holder::target)
            .Field("Levels", &Holder::Levels)
            .Field("player_pos", &Holder::player_pos)
            .Field("zone", &Holder::zone)
            .Field("texture", &Holder::texture)
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("label", &Holder::label)
            .Op("Bump", &Holder::Bump);
    }
    Engine engine{ClockKind::Virtual};
    void SetUp() override { engine.assets().Add<Texture2D>("saari_red"); }

    std::string Error(const std::string& text) {
        std::string error;
        EXPECT_EQ(SceneLoader::Parse(text, "Bad.json", -1, error), nullptr);
        return error;
    }
};

constexpr const char* kGood = R"({
  "name": "Farm",
  "objects": [
    {"name": "Farm", "children": [
      {"name": "Manager", "components": [{"type": "TestHolder", "fields": {
         "target": "/Farm/Levels/Level2", "Levels": ["/Farm/Levels/Level1", "/Farm/Levels/Level2"],
         "player_pos": [{"p_transform": "/Farm/Start1"}], "zone": "/Farm/Well",
         "texture": "saari_red", "count": 3, "speed": 2.5, "label": "hi"}}]},
      {"name": "Levels", "children": [{"name": "Level1", "active": false}, {"name": "Level2", "tag": "level"}]},
      {"name": "Start1", "position": [1, 2, 3], "rotation": [0, 90, 0]},
      {"name": "Well", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]},
      {"name": "Sleeper", "active": false, "components": [{"type": "TestHolder"}]}
    ]}
  ]
})";

TEST_F(SceneFiles, ReadsObjectsFieldsAndForwardReferences) {
    std::string error;
    auto scene = SceneLoader::Parse(kGood, "Farm.json", 5, error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(scene->name(), "Farm");
    auto* holder = scene->Find("/Farm/Manager")->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target, scene->Find("/Farm/Levels/Level2"));
    ASSERT_EQ(holder->Levels.size(), 2u);
    EXPECT_FALSE(holder->Levels[0]->activeSelf());
    EXPECT_EQ(holder->Levels[1]->tag, "level");
    ASSERT_EQ(holder->player_pos.size(), 1u);
    EXPECT_FLOAT_EQ(holder->player_pos[0].p_transform->position().z, 3);
    EXPECT_NEAR(holder->player_pos[0].p_transform->eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(holder->zone->isTrigger);
    EXPECT_EQ(holder->texture->name, "saari_red");
    EXPECT_EQ(holder->count, 3);
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    EXPECT_EQ(holder->awakes, 0) << "nothing wakes before the engine takes the scene";
}

TEST_F(SceneFiles, InactiveAtLoadWakesOnFirstActivation) {
    engine.SetSceneSource([](const std::string&, int index) {
        std::string error;
        return SceneLoader::Parse(kGood, "Farm.json", index, error);
    });
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    auto* awake = engine.activeScene().Find("/Farm/Manager")->GetComponent<Holder>();
    GameObject* sleeper = engine.activeScene().Find("/Farm/Sleeper");
    auto* asleep = sleeper->GetComponent<Holder>();
    EXPECT_EQ(awake->awakes, 1);
    EXPECT_EQ(asleep->awakes, 0);
    sleeper->SetActive(true);
    EXPECT_EQ(asleep->awakes, 1);
}

TEST_F(SceneFiles, EachClassOfErrorNamesFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "Bad.json: syntax error: parse error at line 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tractor"}]}]})",
         "Bad.json: /A: components: unknown component type \"Tractor\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"speeed": 1}}]}]})",
         "Bad.json: /A: TestHolder.speeed: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"count": "three"}}]}]})",
         "Bad.json: /A: TestHolder.count: expected an integer, got \"three\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"count": 1.5}}]}]})",
         "Bad.json: /A: TestHolder.count: expected an integer, got 1.5"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestHolder", "fields": {"Levels": ["/A", "/A/C"]}}]}]}]})",
         "Bad.json: /A/B: TestHolder.Levels: [1]: no object at \"/A/C\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"zone": "/A"}}]}]})",
         "Bad.json: /A: TestHolder.zone: \"/A\" has no BoxCollider"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"texture": "nope"}}]}]})",
         "Bad.json: /A: TestHolder.texture: no texture named \"nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"player_pos": [{"p_transfrom": "/A"}]}}]}]})",
         "Bad.json: /A: TestHolder.player_pos: [0]: p_transfrom: unknown field"},
        {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "Bad.json: /A: postion: unknown key"},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "Bad.json: /A: position: expected [x, y, z]"},
        {R"({"objects": [{"tag": "x"}]})", "Bad.json: /: name: every object needs a non-empty \"name\""},
        {R"([1, 2])", "Bad.json: /: expected a scene object"},
    };
    for (const Case& c : cases) {
        std::string error = Error(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST_F(SceneFiles, FailedFileLeavesNothingBehind) {
    engine.SetSceneSource([](const std::string&, int) {
        std::string error;
        return SceneLoader::Parse(R"({"objects": [{"name": "Half"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
                                  "Bad.json", -1, error);
    });
    EXPECT_FALSE(engine.LoadSceneNow("Bad"));
    EXPECT_EQ(engine.activeScene().Find("/Half"), nullptr);
}

}  // namespace
}  // namespace furrow
