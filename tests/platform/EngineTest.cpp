#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"

namespace furrow {
namespace {
using test::Recorder;
using Journal = std::vector<std::string>;

Recorder& AddRecorder(GameObject& o, Journal& journal) {
    auto* r = o.AddComponent<Recorder>();
    // The journal is attached after AddComponent returns, so a callback made inside AddComponent
    // comes too early for it. Tests that compare Awake and OnEnable therefore add the recorder
    // while the object is not yet awake.
    r->journal = &journal;
    return *r;
}

/// Writes one per-frame hook only, so the other is the empty one the frame leaves out.
struct UpdateOnly : Component {
    // Must be set before the first frame, because the hook uses it without a check.
    Journal* journal = nullptr;
    void Update() override { journal->push_back(gameObject().name + ":Update"); }
};
struct LateOnly : Component {
    Journal* journal = nullptr;
    void LateUpdate() override { journal->push_back(gameObject().name + ":LateUpdate"); }
};

// Components without a hook of their own drop out of that hook's walk; the rest keep their order,
// frame after frame, and one added later joins in scene order.
TEST(Engine, HooksSkipTheEmptyOnesAndKeepOrder) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.activeScene();
    scene.CreateObject("A").AddComponent<UpdateOnly>()->journal = &journal;
    scene.CreateObject("B").AddComponent<LateOnly>()->journal = &journal;
    scene.CreateObject("C").AddComponent<UpdateOnly>()->journal = &journal;
    const Journal frame{"A:Update", "C:Update", "B:LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        journal.clear();
        engine.Frame();
        EXPECT_EQ(journal, frame) << "frame " << i;
    }
    GameObject& b = *scene.Find("/B");
    b.AddComponent<UpdateOnly>()->journal = &journal;
    engine.Frame();  // starts it
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (Journal{"A:Update", "B:Update", "C:Update", "B:LateUpdate"}));
}

// A scene built while not live, then woken as a load does: scene order, depth first.
TEST(Engine, LifecycleRunsInSceneOrderThenFramesInPhaseOrder) {
    Journal journal;  // outlives the engine: OnDestroy writes to it
    Engine engine;
    engine.SetSceneSource([&journal](const std::string&, int) {
        auto built = std::make_unique<Scene>("Fixture", -1);
        // Objects filled before waking: no callbacks yet.
        GameObject& a = built->CreateObject("A");
        GameObject& child = built->CreateObject("A1", &a.transform());
        GameObject& b = built->CreateObject("B");
        AddRecorder(a, journal);
        AddRecorder(child, journal);
        AddRecorder(b, journal);
        return built;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Fixture"));
    EXPECT_EQ(journal, (Journal{"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "B:Awake", "B:OnEnable"}));
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (Journal{"A:Start", "A1:Start", "B:Start", "A:Update", "A1:Update", "B:Update",
                                "A:LateUpdate", "A1:LateUpdate", "B:LateUpdate"}));
    journal.clear();
    GameObject::Destroy(*engine.activeScene().Find("/A"));
    EXPECT_TRUE(journal.empty()) << "destroy waits for the end of the frame";
    engine.Frame();
    EXPECT_EQ(journal, (Journal{"A:Update", "A1:Update", "B:Update", "A:LateUpdate", "A1:LateUpdate",
                                "B:LateUpdate", "A:OnDisable", "A1:OnDisable", "A:OnDestroy", "A1:OnDestroy"}));
    EXPECT_EQ(engine.activeScene().Find("/A"), nullptr);
}

TEST(Engine, ActivationLeavesChildFlagsAndWakesLateComponentsOnce) {
    Journal journal;  // outlives the engine: OnDestroy writes to it
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent.transform());
    GameObject& hidden = scene.CreateObject("H", &parent.transform());
    hidden.SetActive(false);
    parent.SetActive(false);
    AddRecorder(child, journal);
    EXPECT_TRUE(journal.empty()) << "a component of an inactive object waits for activation to wake";

    parent.SetActive(true);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_FALSE(hidden.activeSelf()) << "activating a parent leaves the children's own flag alone";
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"C:Awake", "C:OnEnable"}));

    journal.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C:OnDisable", "C:OnEnable"})) << "Awake runs once";

    journal.clear();
    auto* r = child.GetComponent<Recorder>();
    r->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(journal, (Journal{"C:OnDisable"})) << "a disabled component gets no Start or Update";
}

TEST(Engine, ReparentingUnderAnInactiveParentDeactivates) {
    Journal journal;  // outlives the engine: OnDestroy writes to it
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    GameObject& item = scene.CreateObject("Item");
    AddRecorder(item, journal);
    item.transform().SetParent(&off.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(journal.back(), "Item:OnDisable");
}

// Fails in a different way on each of its updates: the first reaches through a null reference,
// later ones index an empty list. The counter goes up before the failure; otherwise each frame
// would repeat the first one.
class Faulty : public Component {
public:
    GameObject* missing = nullptr;
    std::vector<GameObject*> list;
    int updates = 0;
    void Update() override {
        ++updates;
        if (updates == 1) Ref(missing, "Truck").SetActive(false);
        else At(list, 4, "Levels");
    }
};

TEST(Engine, ContainedFailureIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Engine engine;
    Debug::ClearCapture();
    Scene& scene = engine.activeScene();
    GameObject& manager = scene.CreateObject("Manager");
    auto* faulty = manager.AddComponent<Faulty>();
    AddRecorder(scene.CreateObject("After"), journal);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(faulty->updates, 2);
    EXPECT_TRUE(Debug::CaptureContains("on /Manager (Update): missing reference `Truck`"));
    EXPECT_TRUE(Debug::CaptureContains("index 4 outside `Levels` (0 entries)"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "After:Update"), 2) << "the next callback still runs";
}

TEST(Engine, SceneLoadIsDeferredAndPersistentObjectsSurvive) {
    Engine engine;
    int builds = 0;
    engine.SetSceneSource([&](const std::string& name, int index) {
        ++builds;
        auto scene = std::make_unique<Scene>(name, index);
        scene->CreateObject("Root" + name);
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    GameObject& keeper = engine.activeScene().CreateObject("Keeper");
    GameObject::DontDestroyOnLoad(keeper);

    engine.LoadScene(2);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu") << "loads wait for the end of the frame";
    engine.Frame();
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
    EXPECT_EQ(engine.activeScene().buildIndex(), 2);
    EXPECT_NE(engine.persistentScene().Find("/Keeper"), nullptr);
    EXPECT_EQ(engine.activeScene().Find("/RootMainMenu"), nullptr);
    EXPECT_NE(engine.activeScene().Find("/RootGamePlay"), nullptr);

    engine.LoadScene("Consent");
    engine.Frame();
    EXPECT_EQ(engine.activeScene().buildIndex(), 0);
    EXPECT_EQ(builds, 3);
}

TEST(Engine, FailedLoadKeepsTheRunningScene) {
    Engine engine;
    engine.SetSceneSource([](const std::string& name, int index) -> std::unique_ptr<Scene> {
        if (name == "Broken") return nullptr;
        return std::make_unique<Scene>(name, index);
    });
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
}  // namespace furrow
