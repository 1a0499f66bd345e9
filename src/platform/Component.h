#pragma once
#include <cassert>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ComponentMemory.h"
#include "platform/GameObject.h"
#include "platform/SceneError.h"
#include "platform/Sequence.h"

namespace furrow {

class Collider;
class ComponentType;
class Engine;

/// Base of every component. Lifecycle, in order: Awake (first time the object is active),
/// OnEnable, Start (before the first Update), Update / LateUpdate every frame, OnDisable, OnDestroy.
/// Trigger callbacks come from the physics step. The engine catches a SceneError around each callback.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components lie side by side in memory of their own (ComponentMemory), so that a walk over
    // many reads them as it would an array.
    static void* operator new(std::size_t size) { return ComponentMemory::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { ComponentMemory::Free(memory, size); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& tag() const { return owner_->tag; }
    /// The engine running this component's scene.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    /// The registered type name ("GameManager"), or the C++ name for unregistered types.
    std::string_view TypeName() const;

    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    /// Starts a sequence owned by this component; it runs at once up to its first wait.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    /// Calls fn after `delay` scaled seconds, even while this object is inactive.
    void Invoke(std::string name, double delay, std::function<void()> fn);
    /// Calls this component's registered operation `name` after `delay` scaled seconds; a
    /// SceneError at once when its type registers no such operation.
    void Invoke(std::string name, double delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by components that have no hook of their own: the frame stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    /// The target of this component's registered reference field, `Need(&LevelManger::loadingpanel)`;
    /// a SceneError naming the field as registered when it is unset or its target is gone.
    template <class C, class M>
    auto& Need(M C::*member) const {
        assert(dynamic_cast<const C*>(this) && "Need takes a field of the calling component");
        const M& ref = static_cast<const C&>(*this).*member;
        return detail::Target(ref, [&] { return FieldName(&ref); });
    }
    /// Entry i of this component's registered list field (the target, for a list of references),
    /// checked like Need: `NeedAt(&LevelManger::player_pos, i)`.
    template <class C, class M>
    auto& NeedAt(M C::*member, long long i) const {
        assert(dynamic_cast<const C*>(this) && "NeedAt takes a field of the calling component");
        const M& list = static_cast<const C&>(*this).*member;
        return detail::Element(list, i, [&] { return FieldName(&list); });
    }
    /// The same for a field of another component, named "Type.field" in the error.
    template <class O, class C, class M>
        requires std::is_base_of_v<C, O>
    static auto& Need(const O& other, M C::*member) {
        const M& ref = other.*member;
        return detail::Target(ref, [&] { return other.FieldName(&ref, true); });
    }
    template <class O, class C, class M>
        requires std::is_base_of_v<C, O>
    static auto& NeedAt(const O& other, M C::*member, long long i) {
        const M& list = other.*member;
        return detail::Element(list, i, [&] { return other.FieldName(&list, true); });
    }

private:
    /// The registered name of the field at `address` inside this component, with the type first
    /// when `qualified`; found by address, so a call site never spells the name a second time.
    std::string FieldName(const void* address, bool qualified = false) const;

    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class ComponentType;

    GameObject* owner_ = nullptr;
    mutable const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool noUpdate_ = false;       // its Update is the empty one
    bool noLateUpdate_ = false;
    Lifetime life_;

    friend const Lifetime& LifetimeOf(const Component& c) { return c.life_; }
};

}  // namespace furrow
