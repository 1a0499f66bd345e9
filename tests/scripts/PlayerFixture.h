#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/VehicleController.h"
#include "scripts/GameManager.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

#include "Vehiclescript.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace furrow::test {

/// The farmer in a small gameplay scene, rebuilt on every load of "GamePlay":
///  - nine level roots (children "Tasks" with the level's leveldata and "Extra"); each task list
///    has kTasks texts and kCheckpoints inactive markers "Checkpoint<i>" with kMarkerChildren
///    inactive children "Mark<k>";
///  - the farmer "Player": PlayerScript, Animator (controller "walk"), AudioSource, a trigger box;
///    children "Body" (dress and scarf meshes under it), "Head", "Cutter" (inactive);
///  - every PlayerScript reference, each an object named after its field (cutscenes, panels and
///    carried things inactive, `well` active with a disabled Animator, anchors apart from each
///    other, the pick-up button a Button that calls itempick);
///  - the panels of the script under "Overlay", apart from the controls "Canvas";
///  - the manager's registry: "Canvas", "PlayerCamera", "RccCamera" (FollowCamera at distance 7, height 2, inactive),
///    "RccCanves" (inactive), "Truck" (19 inactive cargo places "Place<k>", kinematic body,
///    controller), "Tractor" (2 inactive children, controller), "Harvest" (controller), bundles,
///    cans, packs, feed, the eggs bucket and six vegetable folders of five "eggplant" items;
///  - LevelManger with the nine roots and start poses, "Fail", "Loading" and "Complete" panels.
/// Zones are made per test with Zone(tag) and entered through real trigger contacts.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr int kTasks = 16;
    static constexpr int kCheckpoints = 10;
    static constexpr int kMarkerChildren = 5;
    static constexpr int kVegetableKinds = 6;
    static constexpr int kVegetablesPerKind = 5;
    static constexpr int kTruckPlaces = 19;

    Engine engine;

    // The scene's value of counter, before the script's first frame.
    int sceneCounter = 0;

    // Filled by every build.
    PlayerScript* player = nullptr;
    GameObject* farmer = nullptr;
    GameManager* game = nullptr;
    LevelManger* lifecycle = nullptr;
    AudioSource* audio = nullptr;
    Animator* moves = nullptr;
    FollowCamera* follow = nullptr;
    std::map<std::string, GameObject*> named;  // objects by name (checkpoints: current level only)

    void SetUp() override {
        RegisterGameTypesOnce();
        PlayerPrefs::DeleteAll();
        Debug::ClearCapture();
        Debug::SetEcho(false);
        LevelManges::Levelnumber = 1;
        auto& assets = engine.assets();
        assets.Add<AudioClip>("checkpoint");
        for (const char* c : {"walk", "carry", "grasspick", "grasscutting", "itempick"})
            assets.Add<RuntimeAnimatorController>(c);
        assets.Add<Texture2D>("saari0");
        assets.Add<Texture2D>("hijab0");
        engine.SetSceneSource([this](const std::string& name, int buildIndex) -> std::unique_ptr<Scene> {
            if (name != "GamePlay") return nullptr;
            return Build(buildIndex);
        });
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        LevelManges::Levelnumber = 1;
        Debug::SetEcho(true);
    }

    /// Loads the scene for `level` and runs its first frame.
    void Load(int level) {
        LevelManges::Levelnumber = level;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        engine.Frame();
        tasks = leveldata::instance;
        ASSERT_NE(tasks, nullptr);
        for (int i = 0; i < kCheckpoints; ++i) named["Checkpoint" + std::to_string(i)] = tasks->Checkpoints[i];
    }
    /// Load, then put the script at `counter` as if the chain had got there.
    void Play(int level, int counter = 0) {
        Load(level);
        player->counter = counter;
    }

    /// A trigger zone with the tag, on open ground of its own.
    GameObject& Zone(const std::string& tag, const std::string& name = "") {
        GameObject& zone = engine.activeScene().CreateObject(name.empty() ? "zone-" + tag : name);
        zone.tag = tag;
        zone.transform().SetPosition({1000.0f + 40.0f * zones_++, 0, 0});
        auto* box = zone.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        return zone;
    }
    /// The farmer walks onto the zone: one physics step reports the contact.
    void Enter(GameObject& zone) {
        farmer->transform().SetPosition(zone.transform().position());
        Step();
    }
    /// The farmer walks off to open ground.
    void Leave() {
        farmer->transform().SetPosition({-1000, 0, 0});
        Step();
    }
    /// Runs frames until one more physics step has run.
    void Step() {
        const long long steps = engine.physics().steps();
        while (engine.physics().steps() == steps) engine.Frame();
    }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }
    /// Runs frames until game time reaches `time`.
    void RunUntil(double time) {
        while (Time::time() < time) engine.Frame();
    }
    /// The player presses the pick-up button (nothing while it is hidden).
    bool PressPick() { return player->ItemPickButton->GetComponent<Button>()->Press(); }

    /// An object by name, or "name/child/..." for children by name.
    GameObject& Obj(const std::string& name) {
        if (const auto slash = name.find('/'); slash != std::string::npos) {
            Transform* child = Obj(name.substr(0, slash)).transform().Find(name.substr(slash + 1));
            if (!child) throw std::runtime_error("the fixture has no object " + name);
            return child->gameObject();
        }
        auto it = named.find(name);
        if (it == named.end() || !it->second) throw std::runtime_error("the fixture has no object " + name);
        return *it->second;
    }
    bool Shown(const std::string& name) { return Obj(name).activeSelf(); }
    bool CheckpointShown(int i) { return tasks->Checkpoints[i]->activeSelf(); }
    int TaskIndex() const { return tasks->CurrentTaskIndex(); }
    int Sounds() const { return audio->oneShotCount(); }
    bool Invoking(const char* op) const { return player->IsInvoking(op); }
    RuntimeAnimatorController* Controller(const char* name) {
        return engine.assets().Find<RuntimeAnimatorController>(name);
    }
    std::string MovesName() const {
        return moves->runtimeAnimatorController() ? moves->runtimeAnimatorController()->name : "";
    }
    static bool Logged(const std::string& line) {
        for (const LogLine& l : Debug::Captured())
            if (l.text == line) return true;
        return false;
    }
    static int ErrorLines() {
        int n = 0;
        for (const LogLine& l : Debug::Captured()) n += l.level == LogLevel::Error;
        return n;
    }

    leveldata* tasks = nullptr;

    /// An object of the scene, found again by name with Obj.
    GameObject& Make(Scene& scene, const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(active);
        named[name] = &o;
        return o;
    }

private:
    int zones_ = 0;

    GameObject* Children(Scene& scene, const std::string& name, const std::string& child, int n, bool childActive,
                         GameObject* parent = nullptr, bool active = true) {
        GameObject& o = Make(scene, name, parent, active);
        for (int k = 0; k < n; ++k) Make(scene, child + std::to_string(k), &o, childActive);
        return &o;
    }

    std::unique_ptr<Scene> Build(int buildIndex) {
        auto scene = std::make_unique<Scene>("GamePlay", buildIndex);
        Scene& s = *scene;
        named.clear();
        zones_ = 0;
        auto& assets = engine.assets();

        // The farmer and his script.
        farmer = &Make(s, "Player");
        GameObject& body = Make(s, "Body", farmer);
        Make(s, "Head", farmer);
        Make(s, "Cutter", farmer, false);
        GameObject& saari = Make(s, "saari", &body);
        GameObject& hijab = Make(s, "hijab", &body);
        saari.AddComponent<Renderer>();
        hijab.AddComponent<Renderer>();
        GameObject& jewel = Make(s, "J0", &body, false);
        auto* box = farmer->AddComponent<BoxCollider>();
        box->isTrigger = true;
        moves = farmer->AddComponent<Animator>();
        moves->SetRuntimeAnimatorController(Controller("walk"));
        audio = farmer->AddComponent<AudioSource>();
        player = farmer->AddComponent<PlayerScript>();
        PlayerScript& p = *player;
        p.counter = sceneCounter;
        p.checkpointsound = assets.Find<AudioClip>("checkpoint");
        p.audioSource = audio;
        p.animator = moves;
        p.newController = Controller("carry");
        p.grasspickcontroll = Controller("grasspick");
        p.grasscuttingcontroll = Controller("grasscutting");
        p.itempickcontroll = Controller("itempick");

        GameObject& props = Make(s, "Props");
        auto prop = [&](const char* name, bool active = false) { return &Make(s, name, &props, active); };
        p.Basket = prop("Basket");
        p.Basket1 = prop("Basket1");
        p.waterbucket = Children(s, "waterbucket", "water", 1, false, &props, false);
        p.vegbucket = prop("vegbucket");
        p.grassmachine = prop("grassmachine", true);
        p.grassbundlehand = prop("grassbundlehand");
        p.handhens = prop("handhens");
        p.handfeed = prop("handfeed");
        p.eggs = prop("eggs");
        p.milkcan = prop("milkcan");
        p.sarvegrass = prop("sarvegrass");
        p.sarvegrass1 = prop("sarvegrass1");
        p.wheatpackhand = prop("wheatpackhand");
        p.waypointlevel9 = prop("waypointlevel9");
        p.well = prop("well", true);
        p.well->AddComponent<Animator>()->SetEnabled(false);
        p.feedinkitchen = prop("feedinkitchen", true);
        for (int i = 0; i < kVegetableKinds; ++i) {
            p.basketveg.push_back(prop(("basketveg" + std::to_string(i)).c_str()));
            p.cuttingveg.push_back(prop(("cuttingveg" + std::to_string(i)).c_str()));
        }
        p.checkpoint5th = prop("checkpoint5th");
        p.checkpoint9th = prop("checkpoint9th");

        // Anchors: each somewhere of its own, the shelf under a moved and turned kitchen.
        GameObject& kitchen = Make(s, "Kitchen");
        kitchen.transform().localPosition = {50, 0, 20};
        kitchen.transform().SetLocalEulerAngles({0, 90, 0});
        auto anchor = [&](const char* name, Vector3 at, float turn, GameObject* parent) {
            GameObject& a = Make(s, name, parent);
            a.transform().localPosition = at;
            a.transform().SetLocalEulerAngles({0, turn, 0});
            return &a.transform();
        };
        p.Shelfposition = anchor("Shelfposition", {1, 2, 3}, 30, &kitchen);
        p.washingpositionkitchen = anchor("washingpositionkitchen", {60, 1, 0}, 45, nullptr);
        p.handposition = anchor("handposition", {0.3f, 1.2f, 0.4f}, 15, farmer);
        p.Kitchenposition = anchor("Kitchenposition", {70, 1, 5}, 120, nullptr);

        GameObject& cutscenes = Make(s, "Cutscenes");
        auto clip = [&](const char* name) { return &Make(s, name, &cutscenes, false); };
        p.washingcutscene = clip("washingcutscene");
        p.cuttingcutscene = clip("cuttingcutscene");
        p.Cookingcutscene = clip("Cookingcutscene");
        p.eatingfoodcutscene = clip("eatingfoodcutscene");
        p.hencutscene = clip("hencutscene");
        p.feedcutscene = clip("feedcutscene");
        p.cagecutscene = clip("cagecutscene");
        p.cowwashcutscen = clip("cowwashcutscen");
        p.milkingcutscen = clip("milkingcutscen");
        p.milksellingcutscene = clip("milksellingcutscene");
        p.wheatsellingscene = clip("wheatsellingscene");
        p.eggssellingcutscene = clip("eggssellingcutscene");
        p.waterfilling = clip("waterfilling");
        p.cutscene = clip("cutscene");

        // The gameplay controls, and apart from them the overlay the stations show while they are off.
        GameObject& canvas = Make(s, "Canvas");
        GameObject& overlay = Make(s, "Overlay");
        auto panel = [&](const char* name) { return &Make(s, name, &overlay, false); };
        p.waterslider = panel("waterslider");
        p.vegselection = panel("vegselection");
        p.ItemPickButton = panel("ItemPickButton");
        p.ItemPickButton->AddComponent<Button>()->AddListener([this] { player->itempick(); });
        p.buycage = panel("buycage");
        p.buyhens = panel("buyhens");
        p.buyfeed = panel("buyfeed");
        p.seedselection = panel("seedselection");
        p.buyseedbtn = &Make(s, "buyseedbtn", p.seedselection);
        GameObject& coin = Make(s, "Coin", &canvas);
        coin.AddComponent<Text>();

        // Cameras, vehicles and the rest of the manager's registry.
        GameObject& playerCamera = Make(s, "PlayerCamera");
        GameObject& rccCamera = Make(s, "RccCamera", nullptr, false);
        follow = rccCamera.AddComponent<FollowCamera>();
        follow->distance = 7;
        follow->height = 2;
        GameObject& rccCanves = Make(s, "RccCanves", nullptr, false);
        GameObject* truck = Children(s, "Truck", "Place", kTruckPlaces, false);
        truck->transform().localPosition = {300, 0, 0};
        truck->transform().SetLocalEulerAngles({0, 20, 0});
        truck->AddComponent<VehicleController>();
        truck->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* tractor = Children(s, "Tractor", "Tractor", 2, false);
        tractor->AddComponent<VehicleController>();
        GameObject& harvest = Make(s, "Harvest");
        harvest.AddComponent<VehicleController>();

        GameObject& registry = Make(s, "Registry");
        game = Make(s, "GameManager").AddComponent<GameManager>();
        GameManager& g = *game;
        g.canves = &canvas;
        g.Player = player;
        g.Vehicle = truck->AddComponent<Vehiclescript>();
        g.Truck = truck;
        g.Tractor = tractor;
        g.Harvest = &harvest;
        g.PlayerCamera = &playerCamera;
        g.RccCamera = &rccCamera;
        g.RccCanves = &rccCanves;
        g.grassbundle = Children(s, "grassbundle", "bundle", 2, true, &registry, false);
        g.milkcan = Children(s, "GameManager.milkcan", "can", 2, true, &registry, false);
        g.wheatbundle = Children(s, "wheatbundle", "pack", 4, true, &registry, false);
        g.henfeed = &Make(s, "henfeed", &registry, false);
        g.feedincage = &Make(s, "feedincage", &registry, false);
        g.feedinvehicle = &Make(s, "feedinvehicle", &registry, false);
        g.eggsbucket = &Make(s, "eggsbucket", &registry, false);
        g.Coin = coin.GetComponent<Text>();
        g.EarnedCoinsText = Make(s, "Earned", &canvas).AddComponent<Text>();
        GameObject& field = Make(s, "Vegetables");
        for (int i = 0; i < kVegetableKinds; ++i) {
            GameObject& folder = Make(s, "Veg" + std::to_string(i), &field);
            for (int j = 0; j < kVegetablesPerKind; ++j) {
                GameObject& item = Make(s, "Veg" + std::to_string(i) + "-" + std::to_string(j), &folder);
                item.tag = "eggplant";
                item.transform().localPosition = {2000.0f + 40.0f * (kVegetablesPerKind * i + j), 0, 0};
                auto* itemBox = item.AddComponent<BoxCollider>();
                itemBox->isTrigger = true;
                itemBox->SetEnabled(false);
                item.AddComponent<ParticleSystem>();
                item.AddComponent<Outline>()->SetEnabled(false);
                Make(s, "leaves", &item);
                Make(s, "fruit", &item);
            }
            g.vegetables.push_back(&folder);
        }

        // The level lifecycle and the nine levels with their task lists.
        GameObject& panels = Make(s, "Panels");
        lifecycle = Make(s, "LevelManger").AddComponent<LevelManger>();
        LevelManger& l = *lifecycle;
        l.Player = farmer;
        l.failpanel = &Make(s, "Fail", &panels, false);
        l.loadingpanel = &Make(s, "Loading", &panels, false);
        l.completePanel = &Make(s, "Complete", &panels, false);
        l.pausepanel = &Make(s, "Pause", &panels, false);
        l.next = &Make(s, "next", l.completePanel, false);
        l.doublecoin = &Make(s, "doublecoin", l.completePanel);
        l.nextbutton = &Make(s, "nextbutton", l.completePanel, false);
        l.saari = &saari;
        l.hijab = &hijab;
        l.newsaari.push_back(assets.Find<Texture2D>("saari0"));
        l.newhijab.push_back(assets.Find<Texture2D>("hijab0"));
        l.newjewelry.push_back(&jewel);
        GameObject& levels = Make(s, "Levels");
        GameObject& starts = Make(s, "Starts");
        for (int k = 1; k <= 9; ++k) {
            const std::string n = std::to_string(k);
            GameObject& root = Make(s, "Level" + n, &levels);
            GameObject& taskObject = Make(s, "Tasks" + n, &root);
            Make(s, "Extra" + n, &root);
            auto* list = taskObject.AddComponent<leveldata>();
            list->taskText = Make(s, "TaskText" + n, &taskObject).AddComponent<Text>();
            list->nextButton = Make(s, "Next" + n, &taskObject).AddComponent<Button>();
            for (int t = 0; t < kTasks; ++t) list->taskMessages.push_back("Task " + std::to_string(t));
            for (int i = 0; i < kCheckpoints; ++i)
                list->Checkpoints.push_back(Children(s, "L" + n + "Checkpoint" + std::to_string(i), "Mark",
                                                     kMarkerChildren, false, &root, false));
            GameObject& start = Make(s, "Start" + n, &starts);
            start.transform().localPosition = {10.0f * k, 0, static_cast<float>(k)};
            l.Levels.push_back(&root);
            l.player_pos.push_back({&start.transform()});
        }
        return scene;
    }
};

}  // namespace furrow::test
