#pragma once
#include "platform/GameObject.h"

namespace furrow {

/// The one live copy of a service component that survives scene loads. The first copy to wake
/// claims `instance` and moves to the persistent scene; a later copy destroys its own object.
template <class T>
struct PersistentSingleton {
    /// The live instance; when there is none, a new object named `name` with the component.
    static T* Instance(T*& instance, const char* name) {
        if (instance) return instance;
        auto* created = GameObject::Create(name).AddComponent<T>();
        // A scene still being built wakes its components later; the new one is the instance already.
        if (!instance) instance = created;
        return instance;
    }
    /// Called from Awake: true for the copy that holds `instance`; false after destroying a second copy.
    static bool Claim(T*& instance, T& self) {
        if (instance && instance != &self) {
            GameObject::Destroy(self.gameObject());
            return false;
        }
        instance = &self;
        GameObject::DontDestroyOnLoad(self.gameObject());
        return true;
    }
};

}  // namespace furrow
