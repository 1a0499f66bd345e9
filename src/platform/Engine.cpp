#include "platform/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/Mixer.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/TweenRunner.h"

namespace furrow {
namespace {
// Engines alive, oldest first: the newest one is current, whichever order they end in.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;        // a long stall must not become a spiral of steps
constexpr std::uint32_t kDefaultSeed = 20240611;  // reproducible runs unless the host seeds

/// Marks a phase that walks the component list, so that nothing rebuilds it underneath.
struct Walk {
    explicit Walk(int& depth) : depth_(depth) { ++depth_; }
    ~Walk() { --depth_; }
    int& depth_;
};
}  // namespace

Engine::Engine() : Engine(std::make_unique<VirtualClock>()) {}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      time_(std::make_unique<FrameTime>()),
      input_(std::make_unique<InputState>()),
      services_(std::make_unique<ServiceSet>()),
      assets_(std::make_unique<AssetCatalog>()),
      application_(std::make_unique<ApplicationState>()),
      screen_(std::make_unique<ScreenState>()),
      random_(std::make_unique<RandomState>(kDefaultSeed)),
      mixer_(std::make_unique<Mixer>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      virtualClock_(dynamic_cast<VirtualClock*>(clock_.get()) != nullptr) {
    LiveEngines().push_back(this);
    current_ = this;
    persistent_->Attach(*this);
    active_->Attach(*this);
}

Engine::~Engine() {
    // Tear down with this engine current: OnDestroy hooks may still call into it.
    current_ = this;
    for (Scene* scene : loadedScenes()) DestroyAll(*scene);
    active_.reset();
    persistent_.reset();
    auto& live = LiveEngines();
    live.erase(std::find(live.begin(), live.end(), this));
    current_ = live.empty() ? nullptr : live.back();
}

TweenRunner& Engine::tweens() {
    if (!tweens_) {
        tweens_ = std::make_shared<TweenRunner>();
        AddTicker([this, runner = tweens_.get()](float dt) { runner->Step(dt, time_->deltaTime); });
    }
    return *tweens_;
}

std::vector<Scene*> Engine::loadedScenes() const { return {persistent_.get(), active_.get()}; }

const std::vector<Component*>& Engine::components() {
    if (orderVersion_ != structureVersion_ && walking_ == 0) {
        order_.clear();
        for (Scene* scene : loadedScenes())
            scene->ForEachObject([&](GameObject& o) {
                for (auto& c : o.components_) order_.push_back(c.get());
            });
        physics_->Collect(order_);
        orderVersion_ = structureVersion_;
    }
    return order_;
}

void Engine::Frame() {
    FrameTime& frameTime = *time_;  // one load for the whole frame
    ++frameTime.frameCount;
    double dt = clock_->NextFrameSeconds();
    frameTime.unscaledDeltaTime = static_cast<float>(dt);
    frameTime.deltaTime = static_cast<float>(dt * frameTime.timeScale);
    frameTime.unscaledTime += dt;
    frameTime.time += dt * frameTime.timeScale;
    input_->Snapshot();
    if (virtualClock_) services_->SettleDependencyChecks();

    RunStarts();
    for (std::size_t i = 0; i < tickers_.size(); ++i) tickers_[i](frameTime.unscaledDeltaTime);
    services_->PollHttp();

    physicsDebt_ += frameTime.deltaTime;
    for (int steps = 0; physicsDebt_ + 1e-7 >= frameTime.fixedDeltaTime; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsDebt_ = 0;
            break;
        }
        physicsDebt_ -= frameTime.fixedDeltaTime;
        components();
        physics_->Step();
    }

    RunHook("Update", [](Component& c) { c.Update(); }, &Component::noUpdate_);
    scheduler_->RunDue();
    RunHook("LateUpdate", [](Component& c) { c.LateUpdate(); }, &Component::noLateUpdate_);
    MixFrame();

    RunDestroys();
    if (pendingLoad_) {
        std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        LoadSceneNow(name);
    }
}

void Engine::MixFrame() {
    // Nobody listens without a sink: the camera search is left out and the voices only move on.
    if (mixer_->hasSinks())
        if (Camera* camera = Camera::MainOf(*this))
            mixer_->SetListener(camera->transform().position(), camera->transform().right());
    mixer_->Advance(time_->unscaledTime);
}

// Components added during a phase are not started, so they wait for the next frame; destroyed
// ones stay in memory until the frame's end and have had OnDisable, so the flag check skips them.
template <class Hook>
void Engine::RunHook(const char* what, Hook hook, bool Component::*empty) {
    const std::vector<Component*>& walk = components();
    HookWalk& run = empty == &Component::noUpdate_ ? updates_ : lateUpdates_;
    // Only started components can run; most of a scene's (other levels, closed panels) never start,
    // and most of those that do have no hook of their own: once its empty hook ran, one is left out.
    if (run.walk != orderVersion_ || run.starts != startsDone_) {
        run.components.clear();
        for (Component* c : walk)
            if (c->started_ && !(c->*empty)) run.components.push_back(c);
        run.walk = orderVersion_;
        run.starts = startsDone_;
    }
    bool emptyMet = false;
    {
        Walk guard(walking_);
        for (std::size_t i = 0, n = run.components.size(); i < n; ++i) {
            Component* c = run.components[i];
            if (!c->enabledCalled_) continue;
            Guard(*c, what, [c, &hook] { hook(*c); });
            emptyMet |= c->*empty;
        }
    }
    if (emptyMet) std::erase_if(run.components, [empty](Component* c) { return c->*empty; });
}

void Engine::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    double end = time_->unscaledTime + seconds - 1e-9;
    while (time_->unscaledTime < end) Frame();
}

void Engine::RunStarts() {
    if (toStart_.empty()) return;
    // Start may activate more objects; those start in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        // The pointer is copied out first, since Start may append to toStart_ and move its
        // storage.
        Component* c = toStart_[i];
        // Skipped components that have not started stay queued for a later frame. One re-enabled
        // meanwhile may be queued twice; started_ stops the second call, and both entries are
        // erased below.
        if (c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed()) continue;
        c->started_ = true;
        ++startsDone_;
        Guard(*c, "Start", [c] { c->Start(); });
    }
    std::erase_if(toStart_, [](Component* c) { return c->started_; });
}

void Engine::Activate(Component& c) {
    // Awake comes before the enabled test, so a disabled component still gets it, once. The test
    // then sees any change Awake made to the component or its object.
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&c] { c.Awake(); });
    }
    if (!c.enabled_ || c.enabledCalled_ || !c.owner_->activeInHierarchy()) return;
    // Set before the hook, so a nested Activate cannot call OnEnable twice. DisableOnly clears it,
    // which keeps OnEnable and OnDisable paired.
    c.enabledCalled_ = true;
    ++livenessVersion_;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.started_) toStart_.push_back(&c);
}

void Engine::DisableOnly(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    ++livenessVersion_;
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::Deactivate(Component& c) {
    DisableOnly(c);
    // Sequences end with their object's activity; delayed calls do not.
    scheduler_->StopAll(c);
}

void Engine::ReportFailure(Component& c, std::string_view what, std::exception_ptr error) {
    std::string where = std::string(c.TypeName()) + " on " + c.gameObject().Path() + " (" + std::string(what) + ")";
    try {
        std::rethrow_exception(error);
    } catch (const SceneError& e) {
        Debug::LogError("[scene] " + where + ": " + e.what());
    } catch (const std::exception& e) {
        Debug::LogError("[engine] " + where + " failed: " + e.what());
    } catch (...) {
        Debug::LogError("[engine] " + where + " failed");
    }
}

// Only queues the object; it stays usable until RunDestroys, and repeated calls add nothing.
void Engine::Destroy(GameObject& object) {
    if (std::find(toDestroy_.begin(), toDestroy_.end(), &object) == toDestroy_.end())
        toDestroy_.push_back(&object);
}

void Engine::RunDestroys() {
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        // OnDestroy hooks may queue more objects, so each batch is swapped out and the loop runs
        // until none are left. An object may already have ended with its parent, but its memory
        // remains until the sweep below, so checking its flag is valid.
        batch.swap(toDestroy_);
        for (GameObject* o : batch)
            if (!o->destroyed()) DestroyNow(*o);
    }
    if (!destroyedThisFrame_) return;
    destroyedThisFrame_ = false;
    for (Scene* scene : loadedScenes()) scene->RemoveDestroyed();
}

void Engine::EndObjects(const std::vector<GameObject*>& doomed) {
    // Children first go inactive with their parent; then each component says goodbye.
    for (GameObject* o : doomed)
        for (auto& c : o->components_)
            if (o->activeInHierarchy()) DisableOnly(*c);
    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->life_.End();
        for (auto& c : o->components_) {
            scheduler_->DropOwner(*c);
            c->life_.End();
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    std::erase_if(toStart_, [](Component* c) { return c->owner_->destroyed(); });
    destroyedThisFrame_ = true;
    StructureChanged();
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> doomed;
    object.transform().CollectSubtree(doomed);
    EndObjects(doomed);
    // Detached after the hooks, which can therefore still see the object under its parent.
    object.transform().Detach();
}

void Engine::DestroyAll(Scene& scene) {
    std::vector<GameObject*> doomed;
    for (Transform* root : scene.roots())
        if (!root->gameObject().destroyed()) root->CollectSubtree(doomed);
    EndObjects(doomed);
    scene.roots_.clear();
    // Frees the objects at once, unlike DestroyNow, so no walk may be holding their components.
    scene.RemoveDestroyed();
}

std::optional<int> Engine::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it == buildList_.end()) return std::nullopt;
    return static_cast<int>(it - buildList_.begin());
}

void Engine::LoadScene(std::string nameOrPath) { pendingLoad_ = std::move(nameOrPath); }

// The index is turned into a name at once. A bad index leaves an earlier pending request in place.
void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Debug::LogError("[scene] no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildList_[buildIndex];
}

bool Engine::LoadSceneNow(const std::string& nameOrPath) {
    if (walking_ > 0 || scheduler_->busy()) {
        // Replacing the scene under a walk or a running sequence would free what is still in use:
        // load at the frame's end.
        LoadScene(nameOrPath);
        return true;
    }
    int index = BuildIndexOf(nameOrPath).value_or(-1);
    return PerformLoad(nameOrPath, index);
}

bool Engine::PerformLoad(const std::string& nameOrPath, int buildIndex) {
    if (!source_) {
        Debug::LogError("[scene] no scene source to load \"" + nameOrPath + "\"");
        return false;
    }
    // Build first: a scene that fails to load leaves the running one untouched.
    std::unique_ptr<Scene> next = source_(nameOrPath, buildIndex);
    if (!next) return false;
    // The old scene's OnDestroy hooks finish before the new scene's Awake hooks begin.
    DestroyAll(*active_);
    toDestroy_.clear();
    active_ = std::move(next);
    // Leftover time from the old scene must not cause physics steps in the new one.
    physicsDebt_ = 0;
    WakeScene(*active_);
    return true;
}

void Engine::WakeScene(Scene& scene) {
    scene.Attach(*this);
    scene.ForEachObject([](GameObject& o) { o.activeInHierarchy_ = false; });
    // Iterates over a copy of the roots, since hooks run on waking may add or remove some. The
    // flags cleared above give every object the same inactive starting point.
    for (Transform* root : std::vector<Transform*>(scene.roots())) root->gameObject().RefreshActive();
    StructureChanged();
}

}  // namespace furrow
