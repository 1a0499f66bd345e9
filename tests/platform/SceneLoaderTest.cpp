#include <cfloat>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/FurrowProcess.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

// A record used as a list element rather than a component. Describe ties the JSON key to the
// member, and a key it does not list is refused, as the p_transfrom case below shows.
struct StartPose {
    Transform* p_transform = nullptr;
    static void Describe(auto& r) { r.Field("p_transform", &StartPose::p_transform); }
};

// The component the scene texts call TestHolder. Its members are reachable from JSON only under
// the names given at registration, so a new member needs a Field line there as well.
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
    // Left out of the registration, so a scene file cannot set it and its value comes from Awake
    // calls alone.
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Bump(int by) { count += by; }
};

class SceneFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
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
    Engine engine;
    void SetUp() override { engine.assets().Add<Texture2D>("saari_red"); }

    std::string Error(const std::string& text) {
        std::string error;
        EXPECT_EQ(SceneLoader::Parse(text, "Bad.json", -1, error, engine), nullptr);
        return error;
    }
};

// Manager comes first and points at objects written after it, so its references can be filled in
// only once the whole tree exists. Level1 and Sleeper are inactive, which must hide them neither
// from path lookup nor from loading.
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
    auto scene = SceneLoader::Parse(kGood, "Farm.json", 5, error, engine);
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
    engine.SetSceneSource([this](const std::string&, int index) {
        std::string error;
        return SceneLoader::Parse(kGood, "Farm.json", index, error, engine);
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
    // The cases go from the text itself to components, fields, references and object keys. A
    // location is the file, then the object's path, then the field, and inside a list the
    // zero-based index: "/A/C" is the second entry of Levels, hence [1]. An object without a name
    // has no path of its own, so its error is placed at the parent, here "/".
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "Bad.json: line 1, column 24: syntax error while parsing object key"},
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
        // The expected text needs to be only part of the error, so the message may say more after
        // it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST_F(SceneFiles, FailedFileLeavesNothingBehind) {
    engine.SetSceneSource([this](const std::string&, int) {
        std::string error;
        return SceneLoader::Parse(R"({"objects": [{"name": "Half"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
                                  "Bad.json", -1, error, engine);
    });
    EXPECT_FALSE(engine.LoadSceneNow("Bad"));
    EXPECT_EQ(engine.activeScene().Find("/Half"), nullptr);
}


// ---- Hostile files: each keeps the loader's limits and loads, or ends in one located error line.

/// `levels` objects, each the only child of the one before; the innermost carries `extra` keys.
std::string NestedObjects(int levels, const std::string& extra = "") {
    // With levels = 2 and no extra this gives {"objects": [{"name": "n", "children": [{"name":
    // "n"}]}]}. Extra is pasted right after the name, so it has to begin with a comma.
    std::string text = R"({"objects": [)";
    for (int i = 1; i < levels; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "n")" + extra + "}";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "]}";
}

/// One TestHolder with the given fields.
std::string HolderWith(const std::string& fields) {
    // The caller passes the inside of the fields object, without its braces. Five arrays and
    // objects are already open around it.
    return R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {)" + fields + "}}]}]}";
}

/// The integer `count` holding a list nested `depth` deep: the fields object is the sixth level.
std::string DeepCount(int depth) { return HolderWith(R"("count": )" + std::string(depth, '[') + std::string(depth, ']')); }

/// "line 1, column C" of the n-th array or object to open (no name in these texts holds a bracket).
std::string OpeningPlace(const std::string& text, int n) {
    // Counts openings and ignores closings, so the n-th opening is also nesting level n only while
    // nothing has closed before it, as in the deep texts here. Columns start at 1: for {"objects":
    // [ and n = 2 the answer is column 13. A text with too few openings gives "nowhere", which
    // matches no error.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '[' || text[i] == '{') && --n == 0) return "line 1, column " + std::to_string(i + 1);
    return "nowhere";
}

std::string Place(const std::string& text, const std::string& token) {
    // Uses the first occurrence, so the token must not appear earlier in the text. A missing token
    // wraps round to column 0, which no real place has.
    return "line 1, column " + std::to_string(text.find(token) + 1);
}

// Nesting: the file is level 1, "objects" 2, and each object takes two more (itself, its children).
constexpr int kDeepestObject = (SceneLoader::kMaxNesting - 2) / 2;
// The six levels in front of the value are the file, objects, the object, components, the
// component and fields.
constexpr int kDeepestValue = SceneLoader::kMaxNesting - 6;

TEST_F(SceneFiles, FilesAtTheLimitsLoad) {
    std::string error;
    auto deep = SceneLoader::Parse(NestedObjects(kDeepestObject, R"(, "position": [1, 2, 3])"), "Deep.json", -1, error,
                                   engine);
    ASSERT_NE(deep, nullptr) << error;
    std::string path;
    for (int i = 0; i < kDeepestObject; ++i) path += "/n";
    ASSERT_NE(deep->Find(path), nullptr);
    EXPECT_FLOAT_EQ(deep->Find(path)->transform().localPosition.get().z, 3);

    auto largest = SceneLoader::Parse(HolderWith(R"("speed": 3.4028234663852886e38)"), "Max.json", -1, error, engine);
    ASSERT_NE(largest, nullptr) << error;
    EXPECT_EQ(largest->Find("/A")->GetComponent<Holder>()->speed, FLT_MAX);
}

TEST_F(SceneFiles, HostileTextEndsInOneLocatedLine) {
    const std::string tooDeep = ": arrays and objects nest more than " + std::to_string(SceneLoader::kMaxNesting) + " deep";
    // One object more opens at level kMaxNesting + 1, provided the limit is even. With a limit of
    // 100 that is the 50th object, at level 101.
    const std::string children = NestedObjects(kDeepestObject + 1);
    // The far deeper texts must report the same first opening past the limit, so the depth of the
    // rest has no effect on the answer. They would also expose a reader that uses call stack for
    // every level.
    const std::string farChildren = NestedObjects(20000);
    const std::string farValue = DeepCount(100000);
    const std::string overflow = HolderWith(R"("speed": 1e309)");
    // The column count starts again after the line break, and column 45 is the minus sign, not the
    // first digit.
    const std::string secondLine = "{\n  \"objects\": [{\"name\": \"A\", \"position\": [0, -1e309, 0]}]}";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Numbers fail at two stages. 1e309 does not fit a double, so the text is refused with a line
    // and column; 3.5e38 fits a double but not a float, so the error names the field instead. The
    // list at kDeepestValue passes the nesting check and fails on its type. Long values are cut
    // after 60 characters, here the bracket, the quote and 58 letters, and a line break in a name
    // is printed as \n to keep the error on one line.
    const Case cases[] = {
        {"children one level too deep", children, "Bad.json: " + OpeningPlace(children, SceneLoader::kMaxNesting + 1) + tooDeep},
        {"children 20000 deep", farChildren, "Bad.json: " + OpeningPlace(farChildren, SceneLoader::kMaxNesting + 1) + tooDeep},
        {"wrong type at the deepest", DeepCount(kDeepestValue),
         "Bad.json: /A: TestHolder.count: expected an integer, got a list of 1 entry"},
        {"wrong type 100000 deep", farValue, "Bad.json: " + OpeningPlace(farValue, SceneLoader::kMaxNesting + 1) + tooDeep},
        {"number too large for a double", overflow, "Bad.json: " + Place(overflow, "1e309") + ": number 1e309 is out of range"},
        {"the place on a later line", secondLine, "Bad.json: line 2, column 45: number -1e309 is out of range"},
        {"number too large for a float", HolderWith(R"("speed": 3.5e38)"),
         "Bad.json: /A: TestHolder.speed: 3.5e+38 is outside the range of a float"},
        {"vector component too large for a float", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
         "Bad.json: /A: position: -1e+39 is outside the range of a float"},
        {"a long value is shown short", HolderWith(R"("label": [")" + std::string(500, 'x') + R"("])"),
         "Bad.json: /A: TestHolder.label: expected a string, got [\"" + std::string(58, 'x') + "..."},
        {"a line break in a name", R"({"objects": [{"name": "A\nB", "postion": 1}]})", "Bad.json: /A\\nB: postion: unknown key"},
    };
    // Compares the whole error, so an extra line or trailing text fails the case too.
    for (const Case& c : cases) EXPECT_EQ(Error(c.text), c.expected) << c.name;
}

// A load asked for during a frame: the frame ends normally, the running scene stays, one line says why.
TEST_F(SceneFiles, DeferredLoadOfAHostileFileStaysInsideTheFrame) {
    test::ScratchDir content;
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})");
    engine.SetSceneSource(SceneLoader::FromDirectory(content.path(), engine));
    engine.activeScene().CreateObject("Kept");
    Debug::ClearCapture();
    engine.LoadScene("Bad");
    EXPECT_NO_THROW(engine.Frame());
    EXPECT_NE(engine.activeScene().Find("/Kept"), nullptr);
    EXPECT_TRUE(Debug::CaptureContains("[scene] Bad.json: line 1, column 41: number 1e309 is out of range"));
}

// Files the loader reads whole: regular files within the size limit, and nothing that could block.
// (These and the scripts' own run under a CTest time-out, as a hang guard.)
TEST(SceneLimits, ReadsOnlyRegularFilesWithinTheSizeLimit) {
    Engine engine;
    test::ScratchDir dir;
    const std::string scene = R"({"objects": [{"name": "A"}]})";
    const auto atLimit = dir.Write("at.json", scene + std::string(SceneLoader::kMaxFileBytes - scene.size(), ' '));
    const auto beyond = dir.Write("beyond.json", scene + std::string(SceneLoader::kMaxFileBytes - scene.size() + 1, ' '));
    std::filesystem::create_directory(dir.path() / "folder.json");
    ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);

    std::string error;
    EXPECT_NE(SceneLoader::Load(atLimit, -1, error, engine), nullptr) << error;
    struct Case {
        std::filesystem::path file;
        std::string why;
    };
    const Case cases[] = {
        {beyond, "larger than the limit of " + std::to_string(SceneLoader::kMaxFileBytes) + " bytes"},
        {dir.path() / "folder.json", "a directory, not a file"},
        {dir.path() / "pipe.json", "not a regular file"},
        {dir.path() / "missing.json", "no such file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneLoader::Load(c.file, -1, error, engine), nullptr);
        EXPECT_EQ(error, c.file.string() + ": cannot be read: " + c.why);
    }
}

// At exit the engine tears the scene down; a generous CTest time-out guards against a hang.
TEST(SceneLimits, ObjectCountAtTheLimitLoadsAndExitsBeyondItIsRefused) {
    for (std::size_t count : {SceneLoader::kMaxObjects, SceneLoader::kMaxObjects + 1}) {
        test::ScratchDir dir;
        std::string text = R"({"name": "Big", "objects": [)";
        for (std::size_t i = 0; i < count; ++i) text += i ? R"(, {"name": "o"})" : R"({"name": "o"})";
        dir.Write("big.json", text + "]}");
        dir.Write("s.scn", "load big.json\nexpect scene Big\n");
        apptest::FurrowRun run = apptest::RunFurrow({"script", "s.scn"}, dir);
        if (count == SceneLoader::kMaxObjects) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "1 passed, 0 failed\n");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("s.scn:1: cannot load scene big.json ([scene] big.json: /o: more than " +
                                   std::to_string(SceneLoader::kMaxObjects) + " objects in one scene)\n"),
                      std::string::npos)
                << run.err;
        }
    }
}

}  // namespace
}  // namespace furrow
