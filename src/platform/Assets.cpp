#include "platform/Assets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ClipFiles.h"
#include "platform/Debug.h"
#include "platform/ImageDecoder.h"
#include "platform/ModelFile.h"
#include "platform/TextFile.h"

namespace furrow {
namespace {
// A picture of the catalog, textures/NAME.png beside the catalog file, through the same gate as a
// downloaded image; a texture without a file keeps its size and no pixels.
void LoadPixels(Texture2D& texture, const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / (texture.name + ".png");
    if (!std::filesystem::exists(file)) return;
    const ImageLimits limits;
    std::string error;
    std::optional<std::string> bytes = ReadTextFile(file, limits.maxPixels * 4, error);
    std::shared_ptr<Texture2D> decoded = bytes ? ImageDecoder::Decode(*bytes, limits, error) : nullptr;
    if (!decoded) {
        Debug::LogError("[assets] texture " + texture.name + ": " + file.string() + ": " + error);
        return;
    }
    texture.width = decoded->width;
    texture.height = decoded->height;
    texture.pixels = std::move(decoded->pixels);
}
}  // namespace

void AssetCatalog::Clear() {
    textures_.clear();
    sprites_.clear();
    clips_.clear();
    controllers_.clear();
    models_.clear();
}

// Here, where ModelData is whole, so that the catalog's header need not include it.
Model::Model() = default;
Model::~Model() = default;

const ModelData& Model::data() const {
    if (!data_) {
        data_ = std::make_unique<ModelData>();
        std::string error;
        if (!ReadModelFile(file, *data_, error)) Debug::LogError("[assets] model " + name + ": " + error);
    }
    return *data_;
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
        if (!e.is_object()) continue;
        c.length = e.value("length", c.length);
        if (auto file = e.value("file", std::string()); !file.empty()) {
            c.samples = LoadClipFile(std::filesystem::path(path).parent_path() / file);
            if (c.samples) c.length = static_cast<float>(c.samples->seconds());
        }
    }
    for (const auto& e : doc.value("controllers", nlohmann::json::array())) {
        auto& c = Add<RuntimeAnimatorController>(nameOf(e));
        if (e.is_object()) c.states = e.value("states", std::vector<std::string>{});
    }
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    for (auto& [name, texture] : textures_) LoadPixels(*texture, dir / "textures");
    const std::filesystem::path models = dir / "models";
    for (const auto& e : doc.value("models", nlohmann::json::array())) {
        auto& m = Add<Model>(nameOf(e));
        m.file = (models / (m.name + ".glb")).string();
    }
    return true;
}

}  // namespace furrow
