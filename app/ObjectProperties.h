#pragma once
#include <string>

namespace furrow {

class GameObject;

/// The object's own state as `Transform.position`, `Transform.localPosition`, `Transform.eulerAngles`,
/// `Transform.localEulerAngles`, `Transform.localScale`, `GameObject.activeSelf`,
/// `GameObject.activeInHierarchy`, `GameObject.tag` and `GameObject.name`, for `expect field` and `set`
/// (transforms are not components, so the type registry does not hold them).
struct ObjectProperty {
    /// Whether member ("Transform.position") names one of these.
    static bool Has(const std::string& member);
    /// Its value in the text form of field values ("1 2 3", "true", "Farmer").
    static std::string Show(const GameObject& object, const std::string& member);
    /// Sets it from the script's text; a ScriptError when the text does not fit or the member is read-only.
    static void Set(GameObject& object, const std::string& member, const std::string& text);
};

}  // namespace furrow
