#pragma once
#include <cstddef>
#include <memory>

#include "platform/SceneError.h"

namespace furrow {

/// The life of one scene object or component, as the handles that name it see it. The token is
/// made on the first handle; ending the life expires every handle at once, before the memory goes.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }

    /// A token that expires when the life ends; an expired one once it has ended.
    std::weak_ptr<const void> Token() const {
        if (!ended_ && !alive_) alive_ = std::make_shared<const char>(0);
        return alive_;
    }
    void End() {
        ended_ = true;
        alive_.reset();
    }
    bool ended() const { return ended_; }

private:
    mutable std::shared_ptr<const char> alive_;
    bool ended_ = false;
};

/// A reference to an object or component that reads as null once its target is destroyed, so a
/// field, a sequence, a delayed call or a callback never reaches freed memory. Reading through
/// `->` or `*` a target that is gone is a SceneError, contained like any configuration error.
/// T is GameObject, Transform (the life of its object) or a component type.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) life_ = LifetimeOf(*target).Token();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    /// The target, or nullptr when unset or destroyed.
    T* get() const { return life_.expired() ? nullptr : target_; }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        if (!t) throw SceneError(target_ ? "reference to a destroyed object" : "missing reference");
        return *t;
    }
    /// True when the handle was set and its target has been destroyed since.
    bool gone() const { return target_ && life_.expired(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace furrow
