#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Engine;
class GameObject;
class Transform;

/// A loaded scene: owns its objects; roots and children keep scene-file order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    /// "/Root/Child" or "Root/Child"; nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;
    /// Every object, depth first in sibling order.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    std::size_t objectCount() const { return objects_.size(); }

    /// False until an engine takes the scene: components added before then wake together, in order.
    bool live() const { return engine_ != nullptr; }
    /// The engine that took the scene; a logic error before that.
    Engine& engine() const;

private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;

    void OrderChanged();
    void Attach(Engine& engine) { engine_ = &engine; }
    /// Takes ownership of an object (and its children) from the scene that holds it.
    void Adopt(GameObject& object);
    void RemoveDestroyed();

    std::string name_;
    int buildIndex_;
    Engine* engine_ = nullptr;  // set when an engine takes the scene
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace furrow
