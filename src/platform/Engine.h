#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineFwd.h"

namespace furrow {

/// Builds a scene by build-list name or file path; returns nullptr (after logging why) on failure.
using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& nameOrPath, int buildIndex)>;

/// The frame driver and the owner of everything one run of the game holds: frame time, input, the
/// scheduler, physics, the loaded scenes, the services, the asset catalog and the tweens. Objects
/// reach it through their scene. One frame: input snapshot, Start of new components, tickers,
/// the web client's poll, physics steps owed by scaled time, Update, due delayed calls and
/// sequences, LateUpdate, deferred destroys, then a pending scene load. Two engines made one after
/// the other share nothing.
class Engine {
public:
    /// An engine on the virtual clock: 60 frames per clock second (headless, tests, the window).
    Engine();
    /// An engine on a clock of the caller's (a test's stepping clock).
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The newest engine still alive; only the game's static facades (Facades.cpp) read it.
    static Engine& Current();

    void Frame();
    void RunFrames(long long frames);
    /// Runs frames until `seconds` of clock time have passed.
    void RunSeconds(double seconds);

    // Per-run state, each behind a pointer so that this header needs only declarations
    FrameTime& time() { return *time_; }
    InputState& input() { return *input_; }
    ServiceSet& services() { return *services_; }
    AssetCatalog& assets() { return *assets_; }
    ApplicationState& application() { return *application_; }
    ScreenState& screen() { return *screen_; }
    const ScreenState& screen() const { return *screen_; }
    RandomState& random() { return *random_; }
    TweenRunner& tweens();
    /// The sound mixer; the frame advances it to the clock's time after LateUpdate.
    Mixer& mixer() { return *mixer_; }
    Physics& physics() { return *physics_; }
    Scheduler& scheduler() { return *scheduler_; }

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
    /// Takes a scene that was filled while not live and wakes it: Awake and OnEnable in scene order.
    void WakeScene(Scene& scene);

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
    /// Any scene's object order or component set changed: the walk is rebuilt before it is next used.
    void StructureChanged() { ++structureVersion_; }
    /// Changes with every such change, during a walk too.
    unsigned long long structureVersion() const { return structureVersion_; }

    /// Every live component in walk order (rebuilt when the structure changed, never during a walk).
    const std::vector<Component*>& components();
    /// Changes whenever a component goes live (enabled on an active object) or stops being live.
    unsigned long long livenessVersion() const { return livenessVersion_; }
    /// Changes whenever components() would give a different walk, so readers can keep what they drew from it.
    unsigned long long walkVersion() {
        components();
        return orderVersion_;
    }

private:
    static inline Engine* current_ = nullptr;  // see Current()
    void RunStarts();
    /// Calls one per-frame hook on every started, enabled component of an active object.
    template <class Hook>
    void RunHook(const char* what, Hook hook, bool Component::*empty);
    void RunDestroys();
    /// Places the mixer's listener at the main camera and mixes the frame's sound.
    void MixFrame();
    void DestroyNow(GameObject& object);
    /// Destroys every object of a scene at once, in linear time.
    void DestroyAll(Scene& scene);
    void EndObjects(const std::vector<GameObject*>& doomed);
    bool PerformLoad(const std::string& nameOrPath, int buildIndex);
    std::optional<int> BuildIndexOf(const std::string& name) const;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<FrameTime> time_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<ServiceSet> services_;
    std::unique_ptr<AssetCatalog> assets_;
    std::unique_ptr<ApplicationState> application_;
    std::unique_ptr<ScreenState> screen_;
    std::unique_ptr<RandomState> random_;
    std::shared_ptr<TweenRunner> tweens_;
    std::unique_ptr<Mixer> mixer_;  // outlives the scenes: their sources stop their voices
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    bool virtualClock_ = false;  // headless and tests: frames repeat exactly
    std::vector<std::string> buildList_{"Consent", "MainMenu", "GamePlay"};
    SceneSource source_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::function<void(float)>> tickers_;
    std::vector<GameObject*> toDestroy_;
    bool destroyedThisFrame_ = false;
    std::vector<Component*> toStart_;
    std::vector<Component*> order_;
    /// The started ones of order_ with a hook of their own, in its order, one list per hook.
    struct HookWalk {
        std::vector<Component*> components;
        unsigned long long walk = 0, starts = 0;  // the walk and the count of starts it was taken at
    };
    HookWalk updates_, lateUpdates_;
    unsigned long long startsDone_ = 0;
    unsigned long long livenessVersion_ = 0;
    unsigned long long structureVersion_ = 1;
    unsigned long long orderVersion_ = 0;
    int walking_ = 0;  // > 0 while a phase walks order_: it is not rebuilt then
    double physicsDebt_ = 0;
};

}  // namespace furrow
