#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace furrow {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

std::string GameObject::Path() const {
    std::string path;
    for (const Transform* t = &transform_; t; t = t->parent()) path = "/" + t->gameObject().name + path;
    return path;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, not its slot in components_, so it stays valid if Activate
    // leads to more components being added.
    Component& added = *components_.back();
    scene_->OrderChanged();
    if (scene_->live() && activeInHierarchy_ && !destroyed_) scene_->engine().Activate(added);
    return added;
}

void GameObject::Destroy(GameObject& object) { object.scene().engine().Destroy(object); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Scene& persistent = object.scene().engine().persistentScene();
    // The whole tree moves, not just this object; a second call finds the root already in the
    // persistent scene and stops.
    Transform& root = object.transform_.root();
    if (&root.gameObject().scene() == &persistent) return;
    root.Detach();
    persistent.Adopt(root.gameObject());
    root.AttachTo(nullptr);
}

void GameObject::ParentChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && !destroyed_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (scene_->live()) {
            // Index loops: a callback may add components or children while we walk.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                // The nested RefreshActive has already told the components and children of the
                // newer state; going on would undo its work.
                if (activeInHierarchy_ != now) return;  // a callback flipped us back
                Component& c = *components_[i];
                now ? scene_->engine().Activate(c) : scene_->engine().Deactivate(c);
            }
        }
    }
    // Runs even when this object's state did not change. Children read activeInHierarchy_ of their
    // parent, so it must be set before this.
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActive();
}

}  // namespace furrow
