#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameHost.h"
#include "SceneValidator.h"
#include "app/FurrowProcess.h"
#include "platform/Component.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "support/ShippedContent.h"

namespace furrow::apptest {
namespace {

using nlohmann::json;
using test::ScratchDir;

/// The problems of scene texts checked together, each file's load error as its one problem.
std::vector<std::string> Validate(Engine& engine, const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<SceneFile> scenes;
    for (const auto& [file, text] : files) {
        SceneFile& f = scenes.emplace_back();
        f.file = file;
        f.scene = SceneLoader::Parse(text, file, static_cast<int>(scenes.size()), f.loadError, engine);
    }
    return ValidateScenes(scenes);
}

/// The object at a path of names from a root ("GamePlay/Levels/Level4"); a test failure when absent.
json& At(json& scene, const std::string& path) {
    // The walk goes down one array per name. These are pointers so that a step re-aims them;
    // assigning through a reference would overwrite the scene's own JSON.
    json* list = &scene["objects"];
    json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        // For the last name find gives npos, which min turns into the path's length. With "A/B"
        // the bounds are 0 to 1, then 2 to 3, and from becomes 4, past the length of 3, which ends
        // the loop.
        std::size_t to = std::min(path.find('/', from), path.size());
        std::string name = path.substr(from, to - from);
        found = nullptr;
        // The search runs to the end of the array, so of siblings sharing a name the last one is
        // taken.
        for (json& o : *list)
            if (o.value("name", "") == name) found = &o;
        if (!found) throw std::runtime_error("no object " + path);
        from = to + 1;
        if (from <= path.size()) list = &found->at("children");
    }
    return *found;
}

// Gives a reference into the scene, so assigning or erasing through it edits the JSON that is
// dumped afterwards. The first component of the type wins, and an absent type throws, which keeps
// an edit from silently doing nothing.
json& Fields(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " on " + object.value("name", ""));
}

json ShippedScene(const char* name) {
    return json::parse(ReadAll(std::filesystem::path(FURROW_CONTENT_DIR) / "scenes" / (std::string(name) + ".json")));
}

/// Mutations of the shipped gameplay and main menu scenes, checked together, each with the lines
/// it must add to the shipped scenes' problems.
class ShippedScenes : public ::testing::Test {
protected:
    GameHost host{ShippedContent(), HostMode::Scenario};
    json game = ShippedScene("GamePlay");
    json menu = ShippedScene("MainMenu");
    std::vector<std::string> before = Validate(host.engine(),
                                               {{"GamePlay.json", game.dump()}, {"MainMenu.json", menu.dump()}});

    std::vector<std::string> Added(bool inMenu, const std::function<void(json&)>& edit) {
        json changedGame = game, changedMenu = menu;
        edit(inMenu ? changedMenu : changedGame);
        std::vector<std::string> added;
        for (const std::string& line :
             Validate(host.engine(), {{"GamePlay.json", changedGame.dump()}, {"MainMenu.json", changedMenu.dump()}}))
            if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
        return added;
    }
};

constexpr bool kGame = false, kMenu = true;

TEST_F(ShippedScenes, EachBrokenNeedAddsItsLine) {
    struct Case {
        const char* what;
        bool inMenu;
        std::function<void(json&)> edit;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"an unset reference", kGame, [](json& s) { Fields(At(s, "GamePlay/GameManager"), "GameManager")["canves"] = nullptr; },
         {"GamePlay.json: /GamePlay/GameManager: GameManager.canves is not set"}},
        {"a broken reference fails the load", kGame,
         [](json& s) { Fields(At(s, "GamePlay/GameManager"), "GameManager")["canves"] = "/GamePlay/Canvas"; },
         {"GamePlay.json: /GamePlay/GameManager: GameManager.canves: no object at \"/GamePlay/Canvas\""}},
        {"a reference to an object without the component its code drives", kGame,
         [](json& s) { Fields(At(s, "GamePlay/GameManager"), "GameManager")["Tractor"] = "/GamePlay/PlayerCamera"; },
         {"GamePlay.json: /GamePlay/GameManager: GameManager.Tractor: \"/GamePlay/PlayerCamera\" has no Rigidbody",
          "GamePlay.json: /GamePlay/GameManager: GameManager.Tractor: \"/GamePlay/PlayerCamera\" has no VehicleController",
          "GamePlay.json: /GamePlay/GameManager: GameManager.Tractor: \"/GamePlay/PlayerCamera\" has 0 children; the code "
          "uses 2 (the driver at 1)",
          "GamePlay.json: /GamePlay/GameManager: GameManager.Tractor \"/GamePlay/PlayerCamera\" has no Vehiclescript to meet "
          "the zone of level 6 step 3"}},
        {"an opening cutscene asked for and not set", kGame,
         [](json& s) { Fields(At(s, "GamePlay/Levels/Level1"), "leveldata")["isShowcutscene"] = true; },
         {"GamePlay.json: /GamePlay/Levels/Level1: leveldata.cutscene is not set"}},
        {"eight level roots", kGame,
         [](json& s) { Fields(At(s, "GamePlay/LevelManger"), "LevelManger")["Levels"].erase(8); },
         {"GamePlay.json: /GamePlay/LevelManger: LevelManger.Levels has 8 entries; it needs 9"}},
        {"a missing checkpoint marker", kGame,
         [](json& s) { Fields(At(s, "GamePlay/Levels/Level4"), "leveldata")["Checkpoints"].erase(7); },
         {"GamePlay.json: /GamePlay/Levels/Level4: leveldata.Checkpoints has 7 markers; level 4 reveals Checkpoints[7]"}},
        {"a missing zone", kGame, [](json& s) { At(s, "GamePlay/Levels/Level4/Checkpoint2")["children"].clear(); },
         {"GamePlay.json: /GamePlay/Levels/Level4/Checkpoint2: no \"well\" zone for level 4 step 3"}},
        {"a zone of the wrong tag", kGame, [](json& s) { At(s, "GamePlay/Levels/Level5/Checkpoint7/finish")["tag"] = "well"; },
         {"GamePlay.json: /GamePlay/Levels/Level5/Checkpoint7: no \"finish\" zone for level 5 step 11"}},
        {"a zone shown while the farmer can still meet it early", kGame,
         [](json& s) {
             json& finish = At(s, "GamePlay/Levels/Level1/Checkpoint4");
             At(s, "GamePlay/Levels/Level1/Checkpoint1")["children"].push_back(finish["children"][0]);
             finish["children"].clear();
         },
         {"GamePlay.json: /GamePlay/Levels/Level1/Checkpoint4: no \"finish\" zone for level 1 step 7 (an unused one sits "
          "under Checkpoints[1])"}},
        {"a revealed marker showing a zone no row of its level answers", kGame,
         [](json& s) {
             json decoy = At(s, "GamePlay/Levels/Level1/Checkpoint3")["children"][0];
             decoy["name"] = "Decoy";
             decoy["tag"] = "vehicle";
             At(s, "GamePlay/Levels/Level1/Checkpoint3")["children"].push_back(decoy);
         },
         {"GamePlay.json: /GamePlay/Levels/Level1/Checkpoint3/Decoy: a \"vehicle\" zone shown with Checkpoints[3] that "
          "no row of level 1 answers"}},
        {"a grass field with one item more than the cutter counts", kGame,
         [](json& s) { Fields(At(s, "GamePlay/Player/GrassCutter"), "GrassCutting")["totalGarbage"] = 12; },
         {"GamePlay.json: /GamePlay/Player/GrassCutter: GrassCutting.totalGarbage is 12; level 4 has 13 \"Garbage\" items "
          "to cut"}},
        {"a seeder list one tile short", kGame,
         [](json& s) { Fields(At(s, "GamePlay/Tractor/WaterTanker"), "seeder")["seederobjectes"].erase(0); },
         {"GamePlay.json: /GamePlay/Tractor/WaterTanker: seeder.seederobjectes holds 184 field tiles; a pass counts 185"}},
        {"too few task texts", kGame,
         [](json& s) {
             auto& texts = Fields(At(s, "GamePlay/Levels/Level4"), "leveldata")["taskMessages"];
             texts.erase(texts.begin() + 3, texts.end());
         },
         {"GamePlay.json: /GamePlay/Levels/Level4: leveldata.taskMessages has 3 texts; level 4 advances its task 8 times"}},
        {"a button that calls nothing", kGame, [](json& s) {
             for (json& c : At(s, "GamePlay/canves/PauseButton")["components"])
                 if (c["type"] == "Button") c.erase("fields");
         },
         {"GamePlay.json: /GamePlay/canves/PauseButton: Button.onClick is empty: the button calls no operation"}},
        {"a click without a target", kGame,
         [](json& s) { Fields(At(s, "GamePlay/canves/PauseButton"), "Button")["onClick"][0].erase("target"); },
         {"GamePlay.json: /GamePlay/canves/PauseButton: Button.onClick[0] (LevelManger.pause()) has no target"}},
        {"a heap short of its fourth wheat pack", kGame,
         [](json& s) { At(s, "GamePlay/Levels/Level7/WheatPacks")["children"].erase(3); },
         {"GamePlay.json: /GamePlay/GameManager: GameManager.wheatbundle: \"/GamePlay/Levels/Level7/WheatPacks\" has 3 "
          "children; the code uses 4 (the four wheat packs)"}},
        {"a renderer naming a model the catalog lacks", kGame,
         [](json& s) { Fields(At(s, "GamePlay/Farm/House"), "Renderer")["model"] = "castle"; },
         {"GamePlay.json: /GamePlay/Farm/House: Renderer.model: no model named \"castle\""}},
        {"a menu reference unset", kMenu,
         [](json& s) { Fields(At(s, "MainMenu/Managers/MainMenu"), "mainmenu")["loadingpanel"] = nullptr; },
         {"MainMenu.json: /MainMenu/Managers/MainMenu: mainmenu.loadingpanel is not set"}},
        {"a menu button bound to no such operation", kMenu,
         [](json& s) { Fields(At(s, "MainMenu/Canvas/MenuPanel/PlayButton"), "Button")["onClick"][0]["call"] = "mainmenu.Play"; },
         {"MainMenu.json: /MainMenu/Canvas/MenuPanel/PlayButton: Button.onClick: [0]: call: mainmenu has no operation "
          "\"Play\""}},
        {"a dress without its price", kMenu,
         [](json& s) { Fields(At(s, "MainMenu/Canvas/ShopPanel"), "Shop")["SkinPrice"].erase(0); },
         {"MainMenu.json: /MainMenu/Canvas/ShopPanel: Shop.SkinPrice has 4 entries; FemalePlayerTextures has 5"}},
        {"a dress the shop sells and the level cannot show", kGame,
         [](json& s) { Fields(At(s, "GamePlay/LevelManger"), "LevelManger")["newsaari"].erase(0); },
         {"GamePlay.json: /GamePlay/LevelManger: LevelManger.newsaari has 4 entries; Shop.FemalePlayerTextures has 5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Added(c.inMenu, c.edit), c.lines) << c.what;
}

/// A component whose code names delayed calls that its type does not offer as such.
class Dawdler : public Component {
public:
    void Rest() {}
    void Wait(int) {}
};

TEST(SceneValidator, NamesEveryDelayedCallThatCannotRun) {
    GameHost host{ShippedContent(), HostMode::Scenario};
    TypeRegistry::Instance()
        .Add<Dawdler>("Dawdler")
        .CallsLater("Rest", "Nap", "Wait")
        .Op("Rest", &Dawdler::Rest)
        .Op("Wait", &Dawdler::Wait);
    const std::string text = R"({"name": "Bedroom", "objects": [{"name": "Bed", "components": [{"type": "Dawdler"}]},
                                                              {"name": "Cot", "components": [{"type": "Dawdler"}]}]})";
    EXPECT_EQ(
        Validate(host.engine(), {{"Bedroom.json", text}}),
        (std::vector<std::string>{"Bedroom.json: /Bed: Dawdler calls \"Nap\" later but registers no such operation",
                                  "Bedroom.json: /Bed: Dawdler calls \"Wait\" later but it takes arguments"}));
}

TEST(ValidateCommand, ReportsEachNamedFileInFileOrderWithStatusOne) {
    ScratchDir dir;
    dir.Write("b.json", R"({"name": "B", "objects": [{"name": "Menu", "components": [{"type": "Button"}]}]})");
    dir.Write("a.json", R"({"name": "A", "objects": [{"name": "Panel", "components": [{"type": "Lever"}]}]})");
    dir.Write("c.json", R"({"name": "C", "objects": [{"name": "Empty"}]})");
    // The arguments run b, c, a while the output runs a, b, so the order comes from the file
    // names. c.json has no problem and prints no line but still counts among the 3 scenes.
    FurrowRun run = RunFurrow({"validate", "b.json", "c.json", "a.json"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "a.json: /Panel: components: unknown component type \"Lever\"\n"
              "b.json: /Menu: Button.onClick is empty: the button calls no operation\n");
    EXPECT_EQ(run.err, "furrow validate: 3 scenes, 2 problems\n");

    FurrowRun clean = RunFurrow({"validate", "c.json"}, dir);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
}

TEST(ValidateCommand, PassesTheShippedScenes) {
    ScratchDir dir;
    // No file is named and the test writes none, so the scenes do not come from the scratch
    // directory. Comparing the output first makes a failure show the problem lines.
    FurrowRun run = RunFurrow({"validate"}, dir);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace furrow::apptest
