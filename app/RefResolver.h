#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/FieldContext.h"

namespace furrow {

class Component;
class Engine;
class GameObject;

/// Resolves the object references of scenario scripts:
///   /Root/Child         a path from a root of any loaded scene, the persistent one included
///   @Type               the object of the first live component of a registered type (walk order)
///   @Type.field[i]      the object a reference field of that component names ([i] for lists)
///   tag:NAME            the first object, in load order, active in hierarchy with that tag and an
///                       enabled collider; failing that, the first one active in hierarchy
/// each optionally followed by /child (by name) or /#k (by index). As a FieldContext it lets
/// `set` take any of these forms for reference fields.
class RefResolver : public FieldContext {
public:
    explicit RefResolver(Engine& engine);

    /// The object ref names, or nullptr with `error` saying why.
    GameObject* Resolve(const std::string& ref, std::string& error) const;
    GameObject* ResolveObject(const std::string& ref) override;
    AssetCatalog& assets() override;
    /// Why the last ResolveObject found nothing.
    const std::string& lastError() const { return lastError_; }
    void ForgetError() { lastError_.clear(); }

    /// What tag:NAME names, passing over the objects in `skip`.
    GameObject* FindByTag(std::string_view tag, const std::set<const GameObject*>& skip = {}) const;

private:
    GameObject* Head(const std::string& head, std::string& error) const;
    GameObject* FieldObject(const std::string& form, std::string& error) const;

    Engine& engine_;
    std::string lastError_;
};

/// The first component of registered type `type` on object, or nullptr.
Component* ComponentOfType(const GameObject& object, std::string_view type);
/// The first live component of registered type `type` in the engine's walk order, or nullptr.
Component* FirstComponentOfType(Engine& engine, std::string_view type);

}  // namespace furrow
