#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneError.h"
#include "platform/Time.h"

namespace furrow {
namespace {
Engine* current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long stall must not become a spiral of steps
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      previous_(current) {
    current = this;
    persistent_->live_ = true;
    active_->live_ = true;
    Time::Reset();
}

Engine::~Engine() {
    // Tear down with this engine current: OnDestroy hooks may still call into it.
    for (Scene* scene : loadedScenes())
        for (Transform* root : std::vector<Transform*>(scene->roots())) DestroyNow(root->gameObject());
    active_.reset();
    persistent_.reset();
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

std::vector<Scene*> Engine::loadedScenes() const { return {persistent_.get(), active_.get()}; }

const std::vector<Component*>& Engine::components() {
    if (orderVersion_ != Scene::structureVersion) {
        order_.clear();
        for (Scene* scene : loadedScenes())
            scene->ForEachObject([&](GameObject& o) {
                for (auto& c : o.components_) order_.push_back(c.get());
            });
        physics_.Collect(order_);
        orderVersion_ = Scene::structureVersion;
    }
    return order_;
}

void Engine::Frame() {
    ++Time::frameCount;
    double dt = clock_->NextFrameSeconds();
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::deltaTime = static_cast<float>(dt * Time::timeScale);
    Time::unscaledTime += dt;
    Time::time += dt * Time::timeScale;

    RunStarts();
    for (std::size_t i = 0; i < tickers_.size(); ++i) tickers_[i](Time::unscaledDeltaTime);

    physicsDebt_ += Time::deltaTime;
    for (int steps = 0; physicsDebt_ + 1e-7 >= Time::fixedDeltaTime; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsDebt_ = 0;
            break;
        }
        physicsDebt_ -= Time::fixedDeltaTime;
        components();
        physics_.Step();
    }

    // A snapshot: components added during Update start next frame; destroys wait for the frame end.
    snapshot_.assign(components().begin(), components().end());
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled() && !c->owner_->destroyed()) Guard(*c, "Update", [c] { c->Update(); });
    scheduler_.RunDue();
    snapshot_.assign(components().begin(), components().end());
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled() && !c->owner_->destroyed())
            Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });

    RunDestroys();
    if (pendingLoad_) {
        std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        LoadSceneNow(name);
    }
}

void Engine::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) Frame();
}

void Engine::RunStarts() {
    // Start may activate more objects; those start in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed()) continue;
        c->started_ = true;
        Guard(*c, "Start", [c] { c->Start(); });
    }
    std::erase_if(toStart_, [](Component* c) { return c->started_; });
}

void Engine::Activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&c] { c.Awake(); });
    }
    if (!c.enabled_ || c.enabledCalled_ || !c.owner_->activeInHierarchy()) return;
    c.enabledCalled_ = true;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.started_) toStart_.push_back(&c);
}

void Engine::DisableOnly(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::Deactivate(Component& c) {
    DisableOnly(c);
    // Sequences end with their object's activity; delayed calls do not.
    scheduler_.StopAll(c);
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

void Engine::Destroy(GameObject& object) {
    if (std::find(toDestroy_.begin(), toDestroy_.end(), &object) == toDestroy_.end())
        toDestroy_.push_back(&object);
}

void Engine::RunDestroys() {
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        for (GameObject* o : batch)
            if (!o->destroyed()) DestroyNow(*o);
    }
    for (Scene* scene : loadedScenes()) scene->RemoveDestroyed();
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Children first go inactive with their parent; then each component says goodbye.
    std::vector<GameObject*> doomed;
    object.transform().CollectSubtree(doomed);
    for (GameObject* o : doomed)
        for (auto& c : o->components_)
            if (c->owner_->activeInHierarchy()) DisableOnly(*c);
    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->life_.End();
        for (auto& c : o->components_) {
            scheduler_.DropOwner(*c);
            c->life_.End();
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    std::erase_if(toStart_, [](Component* c) { return c->owner_->destroyed(); });
    if (object.transform().parent()) object.transform().Detach();
    else {
        auto& roots = object.scene().roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &object.transform()), roots.end());
    }
    Scene::structureVersion++;
}

std::optional<int> Engine::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it == buildList_.end()) return std::nullopt;
    return static_cast<int>(it - buildList_.begin());
}

void Engine::LoadScene(std::string nameOrPath) { pendingLoad_ = std::move(nameOrPath); }

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Debug::LogError("[scene] no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildList_[buildIndex];
}

bool Engine::LoadSceneNow(const std::string& nameOrPath) {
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
    for (Transform* root : std::vector<Transform*>(active_->roots())) DestroyNow(root->gameObject());
    toDestroy_.clear();
    active_ = std::move(next);
    physicsDebt_ = 0;
    WakeScene(*active_);
    return true;
}

void Engine::WakeScene(Scene& scene) {
    scene.live_ = true;
    scene.ForEachObject([](GameObject& o) { o.activeInHierarchy_ = false; });
    for (Transform* root : std::vector<Transform*>(scene.roots())) root->gameObject().RefreshActive();
    Scene::structureVersion++;
}

}  // namespace furrow
