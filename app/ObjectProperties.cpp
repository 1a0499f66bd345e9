/*
 * Reads and writes an object's transform, active flag, tag and name as text, through one table
 * keyed by dotted member name. Each row pairs a function that prints the value with one that
 * parses text and applies it. Show and Set look rows up with at(), which throws std::out_of_range
 * for an unknown name, so Has is the check to make first.
 */
#include "ObjectProperties.h"

#include <functional>
#include <map>

#include "ScriptCommand.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"

namespace furrow {
namespace {

struct Property {
    std::function<std::string(const GameObject&)> show;
    std::function<void(GameObject&, const std::string&)> set;  // empty: read-only
};

// Throws before the setter is called, so text that does not parse leaves the object as it was.
Vector3 ParseVector(const std::string& text) {
    auto v = ParseVector3(text);
    if (!v) throw ScriptError("expected a vector \"x y z\", got \"" + text + "\"");
    return *v;
}

std::string ShowVector(Vector3 v) { return FieldCodec<Vector3>::Show(v); }

const std::map<std::string, Property>& Properties() {
    // Built on the first call and shared afterwards; a new row is enough for Has, Show and Set to
    // know the member. The activeSelf setter turns "true" and "false" into the yes/no words for
    // ParseYesNo, so text printed by Show can be set again.
    static const std::map<std::string, Property> table{
        {"Transform.position",
         {[](const GameObject& o) { return ShowVector(o.transform().position()); },
          [](GameObject& o, const std::string& t) { o.transform().SetPosition(ParseVector(t)); }}},
        {"Transform.localPosition",
         {[](const GameObject& o) { return ShowVector(o.transform().localPosition); },
          [](GameObject& o, const std::string& t) { o.transform().localPosition = ParseVector(t); }}},
        {"Transform.eulerAngles",
         {[](const GameObject& o) { return ShowVector(o.transform().eulerAngles()); },
          [](GameObject& o, const std::string& t) { o.transform().SetEulerAngles(ParseVector(t)); }}},
        {"Transform.localEulerAngles",
         {[](const GameObject& o) { return ShowVector(o.transform().localEulerAngles()); },
          [](GameObject& o, const std::string& t) { o.transform().SetLocalEulerAngles(ParseVector(t)); }}},
        {"Transform.localScale",
         {[](const GameObject& o) { return ShowVector(o.transform().localScale); },
          [](GameObject& o, const std::string& t) { o.transform().localScale = ParseVector(t); }}},
        {"GameObject.activeSelf",
         {[](const GameObject& o) { return std::string(o.activeSelf() ? "true" : "false"); },
          [](GameObject& o, const std::string& t) { o.SetActive(ParseYesNo(t == "true" ? "yes" : t == "false" ? "no" : t)); }}},
        {"GameObject.activeInHierarchy",
         {[](const GameObject& o) { return std::string(o.activeInHierarchy() ? "true" : "false"); }, {}}},
        {"GameObject.tag",
         {[](const GameObject& o) { return o.tag; }, [](GameObject& o, const std::string& t) { o.tag = t; }}},
        {"GameObject.name", {[](const GameObject& o) { return o.name; }, {}}},
    };
    return table;
}
}  // namespace

bool ObjectProperty::Has(const std::string& member) { return Properties().count(member) != 0; }

std::string ObjectProperty::Show(const GameObject& object, const std::string& member) {
    return Properties().at(member).show(object);
}

void ObjectProperty::Set(GameObject& object, const std::string& member, const std::string& text) {
    const Property& p = Properties().at(member);
    // Calling an empty std::function would throw std::bad_function_call; testing first gives the
    // script an error that names the member, as for GameObject.name.
    if (!p.set) throw ScriptError(member + " cannot be set");
    p.set(object, text);
}

}  // namespace furrow
