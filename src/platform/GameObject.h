#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Transform.h"

namespace furrow {

class Component;
class Scene;

/// A scene object: name, tag, own active flag, a transform and its components. Owned by its scene.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets this object's own flag; children keep theirs.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }
    /// Ends when the object is destroyed; handles to it (or its transform) read null from then on.
    const Lifetime& lifetime() const { return life_; }

    /// "/Root/Child/Grandchild".
    std::string Path() const;

    /// Adds a component; it wakes at once when the object is active and its scene is live.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(&AddComponent(std::make_unique<T>()));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Creates an object in the current engine's active scene (or under parent, in the parent's
    /// scene); engine code names its scene instead (Scene::CreateObject).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject& object);
    /// Moves a root object to the scene that survives loads.
    static void DontDestroyOnLoad(GameObject& object);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(found, includeInactive);
    }
    void ParentChanged();
    /// Recomputes activeInHierarchy here and below, waking and enabling or disabling components.
    void RefreshActive();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Lifetime life_;
};

inline const Lifetime& LifetimeOf(const GameObject& object) { return object.lifetime(); }

}  // namespace furrow
