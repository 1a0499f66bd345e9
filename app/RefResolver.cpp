#include "RefResolver.h"

#include <charconv>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {
bool ParseIndex(std::string_view text, int& out) {
    // from_chars stops at the first character it cannot use and accepts a minus sign, so the end
    // and sign tests are what reject "3x" and "-1". The output may have been written even when the
    // result is false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool HasEnabledCollider(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<const Collider*>(c.get())) return true;
    return false;
}

/// One "/name" or "/#k" step below an object.
GameObject* Step(GameObject& from, std::string_view step, std::string& error) {
    Transform& t = from.transform();
    // A leading # always means an index, so a child whose own name starts with # is reachable only
    // by its position. An empty step, as after a trailing slash, is looked up as an empty name.
    if (!step.empty() && step.front() == '#') {
        int k = 0;
        if (!ParseIndex(step.substr(1), k)) {
            error = "bad child index `" + std::string(step) + "`";
            return nullptr;
        }
        if (k >= t.childCount()) {
            error = from.Path() + " has " + std::to_string(t.childCount()) + " children, no #" + std::to_string(k);
            return nullptr;
        }
        return &t.children()[static_cast<std::size_t>(k)]->gameObject();
    }
    // Among children with the same name the first wins; /#k reaches the others. Inactive children
    // match too.
    for (Transform* child : t.children())
        if (child->gameObject().name == step) return &child->gameObject();
    error = from.Path() + " has no child `" + std::string(step) + "`";
    return nullptr;
}
}  // namespace

Component* ComponentOfType(const GameObject& object, std::string_view type) {
    for (const auto& c : object.components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

Component* FirstComponentOfType(Engine& engine, std::string_view type) {
    // The active one first, so that a type every level carries names the current level's.
    Component* firstLive = nullptr;
    for (Component* c : engine.components()) {
        if (c->gameObject().destroyed() || c->TypeName() != type) continue;
        if (c->gameObject().activeInHierarchy()) return c;
        // An inactive match is only remembered, so it is returned only if the walk ends without an
        // active one.
        if (!firstLive) firstLive = c;
    }
    return firstLive;
}

RefResolver::RefResolver(Engine& engine) : engine_(engine) { fromText = true; }

AssetCatalog& RefResolver::assets() { return engine_.assets(); }

GameObject* RefResolver::ResolveObject(const std::string& ref) {
    // Resolve writes the error only on failure, so clearing it first keeps an old message from
    // surviving a success.
    lastError_.clear();
    return Resolve(ref, lastError_);
}

GameObject* RefResolver::Resolve(const std::string& ref, std::string& error) const {
    if (ref.empty()) {
        error = "empty reference";
        return nullptr;
    }
    // The head is everything up to the first '/' after the first character; a path's head is its root.
    std::size_t start = ref.front() == '/' ? 1 : 0;
    std::size_t cut = ref.find('/', start);
    GameObject* object = Head(ref.substr(0, cut), error);
    // For "/Farm/Barn/#2" the first cut is at 5, giving the head "/Farm"; the rounds then take
    // "Barn" and "#2". With no further slash, cut becomes npos and the loop ends after that step.
    while (object && cut != std::string::npos) {
        std::size_t next = ref.find('/', cut + 1);
        std::size_t length = next == std::string::npos ? std::string::npos : next - cut - 1;
        object = Step(*object, std::string_view(ref).substr(cut + 1, length), error);
        cut = next;
    }
    return object;
}

GameObject* RefResolver::Head(const std::string& head, std::string& error) const {
    // The head is never empty here: Resolve rejects an empty reference and never cuts at the first
    // character.
    if (head.front() == '/') {
        std::string_view name = std::string_view(head).substr(1);
        for (Scene* scene : engine_.loadedScenes())
            for (Transform* root : scene->roots())
                if (root->gameObject().name == name && !root->gameObject().destroyed()) return &root->gameObject();
        error = "no root object `" + std::string(name) + "` in the loaded scenes";
        return nullptr;
    }
    if (head.front() == '@') return FieldObject(head.substr(1), error);
    if (head.starts_with("tag:")) {
        GameObject* o = FindByTag(std::string_view(head).substr(4));
        if (!o) error = "no active object tagged `" + head.substr(4) + "`";
        return o;
    }
    error = "`" + head + "` is not a reference (/path, @Type, @Type.field or tag:NAME)";
    return nullptr;
}

GameObject* RefResolver::FieldObject(const std::string& form, std::string& error) const {
    std::size_t dot = form.find('.');
    std::string type = form.substr(0, dot);
    // Checked before looking for a component so that a misspelt type and a type with no live
    // component get different messages. The later lookup of the field relies on this check when it
    // uses Find's result directly.
    if (!TypeRegistry::Instance().Find(type)) {
        error = "unknown component type `" + type + "`";
        return nullptr;
    }
    Component* c = FirstComponentOfType(engine_, type);
    if (!c) {
        error = "no live " + type + " in the loaded scenes";
        return nullptr;
    }
    if (dot == std::string::npos) return &c->gameObject();

    std::string field = form.substr(dot + 1);
    // Stays -1 when the form has no brackets, meaning the field itself and not a list entry.
    int index = -1;
    if (std::size_t open = field.find('['); open != std::string::npos) {
        // For "items[3]" the bracket is at 5 and the size is 8, so one character is parsed.
        // Testing for the closing bracket first keeps that length from going below zero.
        if (field.back() != ']' || !ParseIndex(std::string_view(field).substr(open + 1, field.size() - open - 2), index)) {
            error = "bad index in `@" + form + "`";
            return nullptr;
        }
        field.resize(open);
    }
    const FieldInfo* info = TypeRegistry::Instance().Find(type)->FindField(field);
    if (!info) {
        error = type + " has no field `" + field + "`";
        return nullptr;
    }
    if (!info->object) {
        error = type + "." + field + " is not a reference field";
        return nullptr;
    }
    GameObject* o = info->object(*c, index);
    if (!o) error = "`@" + form + "` names no object";
    return o;
}

// A tagged object with an enabled collider in a later scene beats one without in an earlier scene:
// the fallback is kept across scenes and used only after the last.
GameObject* RefResolver::FindByTag(std::string_view tag, const std::set<const GameObject*>& skip) const {
    GameObject* fallback = nullptr;
    for (Scene* scene : engine_.loadedScenes()) {
        GameObject* zone = nullptr;
        scene->ForEachObject([&](GameObject& o) {
            // Once a zone is found, the remaining visits in this scene do nothing, so the first
            // match in walk order is kept.
            if (zone || o.destroyed() || !o.activeInHierarchy() || o.tag != tag || skip.count(&o)) return;
            if (HasEnabledCollider(o)) zone = &o;
            else if (!fallback) fallback = &o;
        });
        if (zone) return zone;
    }
    return fallback;
}

}  // namespace furrow
