#include "StateHash.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {
// Millimetres: far finer than anything a player sees, coarse enough to read.
std::string Millimetres(float v) {
    double rounded = std::round(static_cast<double>(v) * 1000) / 1000;
    if (rounded == 0) rounded = 0;  // no "-0.000"
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    return buffer;
}

void WriteObject(std::ostream& out, const GameObject& object) {
    Vector3 p = object.transform().position();
    out << "object " << object.Path() << " " << (object.activeSelf() ? "active" : "inactive") << " "
        << Millimetres(p.x) << " " << Millimetres(p.y) << " " << Millimetres(p.z) << "\n";
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& component : object.components()) {
        const Component& c = *component;
        const ComponentType* type = registry.Find(typeid(c));
        if (!type) continue;
        for (const FieldInfo& field : type->fields())
            if (field.show) out << "  " << type->name() << "." << field.name << " " << field.show(c) << "\n";
    }
}
}  // namespace

std::string StateText(const Engine& engine, const PreferenceStore& store) {
    std::ostringstream out;
    for (const auto& [key, value] : store.Entries()) {
        if (const int* i = std::get_if<int>(&value)) out << "pref " << key << " = " << *i << "\n";
        else out << "pref " << key << " = \"" << std::get<std::string>(value) << "\"\n";
    }
    const std::vector<Scene*> scenes = engine.loadedScenes();
    for (const Scene* scene : scenes) out << "scene " << scene->name() << "\n";
    if (!scenes.empty()) out << "active scene " << scenes.back()->name() << "\n";
    for (const Scene* scene : scenes)
        scene->ForEachObject([&out](GameObject& object) {
            if (!object.destroyed()) WriteObject(out, object);
        });
    return out.str();
}

std::string StateHashLine(const std::string& stateText) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "state hash: %016llx", static_cast<unsigned long long>(Fnv1a64(stateText)));
    return buffer;
}

}  // namespace furrow
