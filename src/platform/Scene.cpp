/*
 * Keeps a scene's objects in one owning list beside a list of root transforms, which serves path
 * lookups and ordered walks. Changes to the set of objects pass through OrderChanged, which tells
 * the engine once one has taken the scene.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace furrow {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not required: objects hold no owning links to each other.
    roots_.clear();
    objects_.clear();
    OrderChanged();
}

Engine& Scene::engine() const {
    if (!engine_) throw std::logic_error("scene \"" + name_ + "\" is not loaded");
    return *engine_;
}

void Scene::OrderChanged() {
    if (engine_) engine_->StructureChanged();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.transform().AttachTo(parent);
    object.RefreshActive();
    return object;
}

GameObject* Scene::Find(std::string_view path) const {
    // "/Root/A/B" splits into root name "Root" and rest "A/B"; the leading slash is optional.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : roots_) {
        // Roots may share a name: when one lacks the rest of the path, the search goes on to the
        // next.
        if (root->gameObject().name != rootName || root->gameObject().destroyed()) continue;
        if (Transform* t = root->Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // The walk runs over a list gathered beforehand, so fn may add or move objects without
    // upsetting it; objects added meanwhile are not visited.
    std::vector<GameObject*> objects;
    for (Transform* root : roots_) root->CollectSubtree(objects);
    for (GameObject* o : objects) fn(*o);
}

void Scene::Adopt(GameObject& object) {
    std::vector<GameObject*> moving;
    object.transform().CollectSubtree(moving);
    for (GameObject* o : moving) {
        Scene& from = *o->scene_;
        if (&from == this) continue;
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        // Only the owning pointer moves, so the object keeps its address and references to it stay
        // valid. The emptied slot is erased at once, before the next search reads that list.
        objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = this;
    }
    OrderChanged();
}

void Scene::RemoveDestroyed() {
    // remove_if keeps the survivors in their order.
    auto gone = std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed(); });
    if (gone == objects_.end()) return;
    objects_.erase(gone, objects_.end());
    OrderChanged();
}

}  // namespace furrow
