#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace furrow {

class Component;
class GameObject;

/// Builds a scene by build-list name or file path; returns nullptr (after logging why) on failure.
using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& nameOrPath, int buildIndex)>;

/// The frame driver and owner of the loaded scenes. One frame: Start of new components, service
/// ticks, physics steps owed by scaled time, Update, due delayed calls and sequences, LateUpdate,
/// deferred destroys, then a pending scene load. One engine is current at a time.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame();
    void RunFrames(long long frames);
    /// Runs frames until `seconds` of clock time have passed.
    void RunSeconds(double seconds);

    // Scenes
    Scene& persistentScene() { return *persistent_; }
    /// The active scene; an empty "Untitled" scene before any load.
    Scene& activeScene() { return *active_; }
    /// Loaded scenes in walk order: the persistent scene, then the active one.
    std::vector<Scene*> loadedScenes() const;
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetSceneSource(SceneSource source) { source_ = std::move(source); }
    /// Loads at the end of this frame (the last request wins). Unknown names log an error.
    void LoadScene(std::string nameOrPath);
    void LoadScene(int buildIndex);
    /// Loads at once, outside a frame: the scenario runner and the start-up use it.
    bool LoadSceneNow(const std::string& nameOrPath);
    /// Wakes a scene that was filled while not live: Awake and OnEnable in scene order.
    void WakeScene(Scene& scene);

    Physics& physics() { return physics_; }
    Scheduler& scheduler() { return scheduler_; }
    /// Called every frame with the unscaled delta, before physics (the ad network raises its events here).
    void AddTicker(std::function<void(float)> ticker) { tickers_.push_back(std::move(ticker)); }

    void Destroy(GameObject& object);

    /// Runs fn for component c; a SceneError or other exception is logged with the component and
    /// its object, and the frame goes on.
    template <class F>
    void Guard(Component& c, std::string_view what, F&& fn) {
        try {
            fn();
        } catch (...) {
            ReportFailure(c, what, std::current_exception());
        }
    }
    void ReportFailure(Component& c, std::string_view what, std::exception_ptr error);

    // Lifecycle transitions; called by GameObject and Component.
    void Activate(Component& c);
    void Deactivate(Component& c);
    void DisableOnly(Component& c);

    /// Every live component in walk order (cached until the scene structure changes).
    const std::vector<Component*>& components();

private:
    bool PerformLoad(const std::string& nameOrPath, int buildIndex);
    void RunStarts();
    void RunDestroys();
    void DestroyNow(GameObject& object);
    std::optional<int> BuildIndexOf(const std::string& name) const;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::string> buildList_{"Consent", "MainMenu", "GamePlay"};
    SceneSource source_;
    std::optional<std::string> pendingLoad_;
    Scheduler scheduler_;
    Physics physics_;
    std::vector<std::function<void(float)>> tickers_;
    std::vector<GameObject*> toDestroy_;
    std::vector<Component*> toStart_;
    std::vector<Component*> order_;
    std::vector<Component*> snapshot_;  // reused every frame
    unsigned long long orderVersion_ = ~0ull;
    double physicsDebt_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace furrow
