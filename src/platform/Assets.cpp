#include "platform/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Debug.h"

namespace furrow {

void AssetCatalog::Clear() {
    textures_.clear();
    sprites_.clear();
    clips_.clear();
    controllers_.clear();
}

bool AssetCatalog::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("[assets] cannot read " + path);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("[assets] " + path + ": not a JSON object");
        return false;
    }
    Clear();
    auto nameOf = [](const nlohmann::json& entry) -> std::string {
        if (entry.is_string()) return entry.get<std::string>();
        if (entry.is_object() && entry.value("name", nlohmann::json()).is_string()) return entry["name"];
        return {};
    };
    for (const auto& e : doc.value("textures", nlohmann::json::array())) {
        auto& t = Add<Texture2D>(nameOf(e));
        if (e.is_object()) {
            t.width = e.value("width", t.width);
            t.height = e.value("height", t.height);
        }
    }
    for (const auto& e : doc.value("sprites", nlohmann::json::array())) {
        auto& s = Add<Sprite>(nameOf(e));
        std::string texture = e.is_object() ? e.value("texture", s.name) : s.name;
        s.texture = &Add<Texture2D>(texture);
    }
    for (const auto& e : doc.value("clips", nlohmann::json::array())) {
        auto& c = Add<AudioClip>(nameOf(e));
        if (e.is_object()) c.length = e.value("length", c.length);
    }
    for (const auto& e : doc.value("controllers", nlohmann::json::array())) {
        auto& c = Add<RuntimeAnimatorController>(nameOf(e));
        if (e.is_object()) c.states = e.value("states", std::vector<std::string>{});
    }
    return true;
}

}  // namespace furrow
