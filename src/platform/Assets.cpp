#include "platform/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Reads the catalog's sections and fields, each checked for its type where it is read: a wrong
// one logs a line naming the section, entry and field, and the default stands.
class CatalogReader {
public:
    explicit CatalogReader(std::string path) : path_(std::move(path)) {}
    bool ok() const { return ok_; }

    /// The entries of a section: an array, or none when it is absent or of another type.
    const nlohmann::json& Section(const nlohmann::json& doc, const char* name) {
        static const nlohmann::json none = nlohmann::json::array();
        auto it = doc.find(name);
        if (it == doc.end()) return none;
        if (it->is_array()) return *it;
        Problem(std::string(name) + ": expected a list, got " + it->type_name());
        return none;
    }
    /// An entry's name: the entry itself when it is a string, else its "name".
    std::string Name(const nlohmann::json& entry, const char* section) {
        if (entry.is_string()) return entry.get<std::string>();
        if (!entry.is_object()) {
            Problem(std::string(section) + ": an entry is a " + entry.type_name() + ", not a name or an object");
            return {};
        }
        return Field(entry, section, "name", std::string());
    }
    /// A field of an object entry, or `fallback` when it is absent or of another type.
    template <class T>
    T Field(const nlohmann::json& entry, const char* section, const char* key, T fallback) {
        auto it = entry.is_object() ? entry.find(key) : entry.end();
        if (!entry.is_object() || it == entry.end()) return fallback;
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            const std::string name = entry.value("name", nlohmann::json()).is_string() ? entry["name"] : "";
            Problem(std::string(section) + " \"" + name + "\": " + key + ": wrong type (" + it->type_name() +
                    "); the default is used");
            return fallback;
        }
    }

private:
    void Problem(const std::string& what) {
        Debug::LogError("[assets] " + path_ + ": " + what);
        ok_ = false;
    }
    std::string path_;
    bool ok_ = true;
};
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
    return LoadText(std::string(std::istreambuf_iterator<char>(in), {}), path);
}

bool AssetCatalog::LoadText(std::string_view text, const std::string& path) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("[assets] " + path + ": not a JSON object");
        return false;
    }
    Clear();
    CatalogReader read(path);
    for (const auto& e : read.Section(doc, "textures")) {
        auto& t = Add<Texture2D>(read.Name(e, "textures"));
        t.width = read.Field(e, "textures", "width", t.width);
        t.height = read.Field(e, "textures", "height", t.height);
    }
    for (const auto& e : read.Section(doc, "sprites")) {
        auto& s = Add<Sprite>(read.Name(e, "sprites"));
        s.texture = &Add<Texture2D>(read.Field(e, "sprites", "texture", s.name));
    }
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    for (const auto& e : read.Section(doc, "clips")) {
        auto& c = Add<AudioClip>(read.Name(e, "clips"));
        c.length = read.Field(e, "clips", "length", c.length);
        if (auto file = read.Field(e, "clips", "file", std::string()); !file.empty()) {
            c.samples = LoadClipFile(dir / file);
            if (c.samples) c.length = static_cast<float>(c.samples->seconds());
        }
    }
    for (const auto& e : read.Section(doc, "controllers")) {
        auto& c = Add<RuntimeAnimatorController>(read.Name(e, "controllers"));
        c.states = read.Field(e, "controllers", "states", std::vector<std::string>{});
    }
    for (auto& [name, texture] : textures_) LoadPixels(*texture, dir / "textures");
    const std::filesystem::path models = dir / "models";
    for (const auto& e : read.Section(doc, "models")) {
        auto& m = Add<Model>(read.Name(e, "models"));
        m.file = (models / (m.name + ".glb")).string();
    }
    return read.ok();
}

}  // namespace furrow
