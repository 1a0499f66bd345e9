#include "SceneValidator.h"

#include <algorithm>
#include <set>

#include "GamePlayRules.h"
#include "platform/Button.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void SceneProblems::Add(const GameObject* object, const std::string& what) {
    lines_.push_back(file_ + ": " + (object ? object->Path() : std::string("/")) + ": " + what);
}

namespace {

const ComponentType* TypeOf(const Component& c) { return TypeRegistry::Instance().Find(typeid(c)); }

bool IsReference(const FieldInfo& f) { return f.object || f.asset; }

bool IsSet(const FieldInfo& f, const Component& c, int index) {
    return f.object ? f.object(c, index) != nullptr : f.asset(c, index) != nullptr;
}

/// Whether the bool field that a conditional reference depends on is true.
bool Needed(const ComponentType& type, const FieldInfo& f, const Component& c) {
    if (f.need.use == FieldNeed::Use::Runtime) return false;
    if (f.need.when.empty()) return true;
    const FieldInfo* flag = type.FindField(f.need.when);
    return flag && flag->show(c) == "true";
}

/// The referenced object carries the components the code reaches through it, and the children
/// it reaches by index or by name.
void CheckTarget(const FieldInfo& f, const Component& c, int index, const std::string& label, SceneProblems& out) {
    if (!f.object) return;
    const GameObject* target = f.object(c, index);
    if (!target) return;
    const std::string named = label + ": \"" + target->Path() + "\"";
    for (const auto& [type, has] : f.need.components)
        if (!has(*target)) out.Add(&c.gameObject(), named + " has no " + detail::ComponentTypeName(*type));
    const int count = target->transform().childCount();
    if (count < f.need.children)
        out.Add(&c.gameObject(), named + " has " + std::to_string(count) + " children; the code uses " +
                                     std::to_string(f.need.children) + " (" + f.need.childrenWhy + ")");
    for (const std::string& child : f.need.namedChildren)
        if (!target->transform().Find(child)) out.Add(&c.gameObject(), named + " has no child \"" + child + "\"");
}

/// The list `sameLengthAs` names, on this component or on the first of its type in the scenes.
const FieldInfo* LengthSource(const ComponentType& type, const Component& c, const std::string& name,
                              const std::vector<const Scene*>& together, const Component*& owner) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        owner = &c;
        return type.FindField(name);
    }
    const ComponentType* other = TypeRegistry::Instance().Find(name.substr(0, dot));
    if (!other) return nullptr;
    owner = nullptr;
    for (const Scene* scene : together)
        scene->ForEachObject([&](GameObject& o) {
            for (const auto& k : o.components())
                if (!owner && TypeOf(*k) == other) owner = k.get();
        });
    return owner ? other->FindField(name.substr(dot + 1)) : nullptr;
}

/// A list has the entries it needs: as many as declared, or as another list, or at least one.
void CheckListLength(const FieldInfo& f, const Component& c, const ComponentType& type, const std::string& label,
                     const std::vector<const Scene*>& together, SceneProblems& out) {
    const std::size_t n = f.size(c);
    const Component* owner = nullptr;
    if (!f.need.sameLengthAs.empty())
        if (const FieldInfo* other = LengthSource(type, c, f.need.sameLengthAs, together, owner);
            other && other->size && other->size(*owner) != n)
            out.Add(&c.gameObject(), label + " has " + std::to_string(n) + " entries; " + f.need.sameLengthAs + " has " +
                                         std::to_string(other->size(*owner)));
    if (f.need.entries >= 0 && n != static_cast<std::size_t>(f.need.entries))
        out.Add(&c.gameObject(),
                label + " has " + std::to_string(n) + " entries; it needs " + std::to_string(f.need.entries));
    else if (n == 0 && f.need.use == FieldNeed::Use::Required && IsReference(f) && !f.need.mayBeEmpty)
        out.Add(&c.gameObject(), label + " is empty");
}

/// A reference (index -1) or a list entry is set when the code needs it, and its target is of the right kind.
void CheckReference(const FieldInfo& f, const Component& c, int index, const std::string& label, SceneProblems& out) {
    if (IsSet(f, c, index)) CheckTarget(f, c, index, label, out);
    else if (f.need.use == FieldNeed::Use::Required) out.Add(&c.gameObject(), label + " is not set");
}

/// Every reference a component's code uses is set, lists have their entries, and each
/// referenced object is of the kind the code reaches through it.
void CheckFields(const Component& c, const ComponentType& type, const std::vector<const Scene*>& together,
                 SceneProblems& out) {
    for (const FieldInfo& f : type.fields()) {
        if (!Needed(type, f, c)) continue;
        const std::string label = type.name() + "." + f.name;
        if (f.size) CheckListLength(f, c, type, label, together, out);
        if (!IsReference(f)) continue;
        if (!f.size) CheckReference(f, c, -1, label, out);
        else
            for (std::size_t i = 0; i < f.size(c); ++i)
                CheckReference(f, c, static_cast<int>(i), label + "[" + std::to_string(i) + "]", out);
    }
}

/// The buttons whose click handler the code adds itself (a task list's next button).
std::set<const GameObject*> ButtonsBoundByCode(const Scene& scene) {
    std::set<const GameObject*> bound;
    scene.ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (const ComponentType* type = TypeOf(*c))
                for (const FieldInfo& f : type->fields())
                    if (f.need.bindsClick && f.object)
                        if (const GameObject* target = f.object(*c, -1)) bound.insert(target);
    });
    return bound;
}

/// A button that does nothing when pressed, or calls into nothing, is a broken control. The
/// loader has already checked each binding's type, operation and argument.
void CheckButton(const Button& button, const std::set<const GameObject*>& boundByCode, SceneProblems& out) {
    if (button.onClick.empty() && !boundByCode.count(&button.gameObject()))
        out.Add(&button.gameObject(), "Button.onClick is empty: the button calls no operation");
    for (std::size_t i = 0; i < button.onClick.size(); ++i)
        if (!button.onClick[i].target)
            out.Add(&button.gameObject(), "Button.onClick[" + std::to_string(i) + "] (" + button.onClick[i].Label() +
                                              ") has no target");
}

/// The operations a type's code calls later by name must exist and take no arguments.
void CheckCallsLater(const Component& c, const ComponentType& type, SceneProblems& out) {
    for (const std::string& name : type.callsLater()) {
        const OperationInfo* op = type.FindOperation(name);
        if (!op) out.Add(&c.gameObject(), type.name() + " calls \"" + name + "\" later but registers no such operation");
        else if (!op->params.empty())
            out.Add(&c.gameObject(), type.name() + " calls \"" + name + "\" later but it takes arguments");
    }
}

}  // namespace

std::vector<std::string> ValidateScene(const Scene& scene, const std::string& file,
                                       const std::vector<const Scene*>& together) {
    SceneProblems out(file);
    const std::vector<const Scene*> scenes = together.empty() ? std::vector<const Scene*>{&scene} : together;
    const auto boundByCode = ButtonsBoundByCode(scene);
    std::set<const ComponentType*> seen;
    scene.ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            const ComponentType* type = TypeOf(*c);
            if (!type) continue;
            CheckFields(*c, *type, scenes, out);
            if (auto* button = dynamic_cast<const Button*>(c.get())) CheckButton(*button, boundByCode, out);
            if (seen.insert(type).second) CheckCallsLater(*c, *type, out);
        }
    });
    CheckGamePlay(scene, out);
    return out.lines();
}

std::vector<std::string> ValidateScenes(const std::vector<SceneFile>& files) {
    std::vector<const Scene*> loaded;
    for (const SceneFile& f : files)
        if (f.scene) loaded.push_back(f.scene.get());
    std::vector<const SceneFile*> byName;
    for (const SceneFile& f : files) byName.push_back(&f);
    std::stable_sort(byName.begin(), byName.end(),
                     [](const SceneFile* a, const SceneFile* b) { return a->file < b->file; });
    std::vector<std::string> lines;
    for (const SceneFile* f : byName) {
        if (!f->scene) lines.push_back(f->loadError);
        else
            for (std::string& line : ValidateScene(*f->scene, f->file, loaded)) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace furrow
