#include "platform/SceneLoader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/TextFile.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {
using nlohmann::json;

/// One located problem; the loader turns it into "file: object path: field: what".
struct LoadError {
    std::string object;
    // Left empty when the problem concerns the object as a whole; Located then omits this part.
    std::string field;
    std::string what;
};

class Resolver : public FieldContext {
public:
    Resolver(Scene& scene, Engine& engine) : scene_(scene), engine_(engine) {}
    GameObject* ResolveObject(const std::string& ref) override {
        if (ref.empty() || ref.front() != '/') return nullptr;
        if (GameObject* o = scene_.Find(ref)) return o;
        for (Scene* loaded : engine_.loadedScenes())
            if (GameObject* o = loaded->Find(ref)) return o;
        return nullptr;
    }
    AssetCatalog& assets() override { return engine_.assets(); }

private:
    Scene& scene_;
    Engine& engine_;
};

// A component's fields, held back until the tree is complete. The pointers reach into the parsed
// document and the new scene, so both must stay alive and the document unchanged until FillFields
// is done.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const json* fields;
    std::string path;
};

class Builder {
public:
    Builder(Scene& scene, Engine& engine) : scene_(scene), engine_(engine) {}

    void Object(const json& j, Transform* parent, const std::string& parentPath) {
        if (!j.is_object()) throw LoadError{parentPath.empty() ? "/" : parentPath, "children", "expected an object"};
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            throw LoadError{parentPath.empty() ? "/" : parentPath, "name", "every object needs a non-empty \"name\""};
        std::string path = parentPath + "/" + name->get<std::string>();
        if (++objects_ > SceneLoader::kMaxObjects)
            throw LoadError{path, "", "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects in one scene"};
        GameObject& object = scene_.CreateObject(name->get<std::string>(), parent);
        Resolver resolver(scene_, engine_);
        for (auto& [key, value] : j.items()) {
            try {
                if (key == "name") continue;
                if (key == "tag") FieldCodec<std::string>::Read(object.tag, value, resolver);
                else if (key == "active") {
                    bool active = true;
                    FieldCodec<bool>::Read(active, value, resolver);
                    object.SetActive(active);
                } else if (key == "position") {
                    Vector3 read = object.transform().localPosition;
                    FieldCodec<Vector3>::Read(read, value, resolver);
                    object.transform().localPosition = read;
                }
                else if (key == "rotation") {
                    Vector3 euler;
                    FieldCodec<Vector3>::Read(euler, value, resolver);
                    object.transform().SetLocalEulerAngles(euler);
                } else if (key == "scale") {
                    Vector3 read = object.transform().localScale;
                    FieldCodec<Vector3>::Read(read, value, resolver);
                    object.transform().localScale = read;
                }
                else if (key == "components") Components(object, value, path);
                else if (key == "children") {
                    if (!value.is_array()) throw FieldError("expected a list of objects");
                } else throw FieldError("unknown key");
            } catch (const FieldError& e) {
                throw LoadError{path, key, e.what()};
            }
        }
        auto children = j.find("children");
        if (children != j.end())
            for (const json& child : *children) Object(child, &object.transform(), path);
    }

    void FillFields() {
        Resolver resolver(scene_, engine_);
        for (const PendingFields& p : pending_) {
            for (auto& [field, value] : p.fields->items()) {
                std::string label = p.type->name() + "." + field;
                const FieldInfo* info = p.type->FindField(field);
                if (!info) throw LoadError{p.path, label, "unknown field"};
                try {
                    info->read(*p.component, value, resolver);
                } catch (const FieldError& e) {
                    throw LoadError{p.path, label, e.what()};
                } catch (const std::exception& e) {
                    throw LoadError{p.path, label, e.what()};
                }
            }
        }
    }

private:
    void Components(GameObject& object, const json& list, const std::string& path) {
        if (!list.is_array()) throw FieldError("expected a list of components");
        for (const json& c : list) {
            if (!c.is_object()) throw FieldError("expected {\"type\": ..., \"fields\": {...}}");
            auto type = c.find("type");
            if (type == c.end() || !type->is_string()) throw FieldError("a component needs a \"type\"");
            const ComponentType* info = TypeRegistry::Instance().Find(type->get<std::string>());
            if (!info) throw FieldError("unknown component type \"" + type->get<std::string>() + "\"");
            // Misspelt keys are refused before the component is created, instead of being silently
            // ignored.
            for (auto& [key, value] : c.items())
                if (key != "type" && key != "fields") throw FieldError(info->name() + ": unknown key \"" + key + "\"");
            Component& component = object.AddComponent(info->Create());
            auto fields = c.find("fields");
            if (fields == c.end()) continue;
            if (!fields->is_object()) throw FieldError(info->name() + ": \"fields\" must be an object");
            // Nothing is read yet: the paths in these fields may name objects further down the
            // file.
            pending_.push_back({&component, info, &*fields, path});
        }
    }

    Scene& scene_;
    Engine& engine_;
    std::vector<PendingFields> pending_;
    std::size_t objects_ = 0;
};

/// "file: object path: field: what".
std::string Located(const std::string& file, const LoadError& e) {
    return file + ": " + e.object + (e.field.empty() ? "" : ": " + e.field) + ": " + e.what;
}

/// The text with line breaks and other control characters (from names in the file) escaped, so
/// that an error stays one line.
std::string OneLine(const std::string& text) {
    std::string out;
    // "A", line feed, "B" becomes A\nB with a visible backslash. The cast to unsigned matters
    // where char is signed: bytes of UTF-8 names from 0x80 up would otherwise count as negative
    // and turn into "?".
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20) out += "?";
        else out += c;
    }
    return out;
}

/// Runs one step of a load: its error, and an exception out of it (out of memory, a fault below
/// the loader), end as one line naming the file.
template <class Step>
auto OneLineFailure(const std::string& file, std::string& error, Step&& step) -> decltype(step()) {
    try {
        auto result = step();
        if (!result) error = OneLine(error);
        return result;
    } catch (const std::exception& e) {
        error = OneLine(file + ": cannot be loaded: " + e.what());
        return {};
    }
}

std::optional<std::string> ReadSceneText(const std::filesystem::path& file, std::string& error) {
    std::string why;
    auto text = ReadTextFile(file, SceneLoader::kMaxFileBytes, why);
    if (!text) error = OneLine(file.string() + ": cannot be read: " + why);
    return text;
}

}  // namespace

bool SceneLoader::ParseDocument(const std::string& text, const std::string& file, json& doc, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = file + ": larger than the limit of " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    if (std::string why; !ParseJsonText(text, kMaxNesting, doc, why)) {
        error = file + ": " + why;
        return false;
    }
    return true;
}

std::unique_ptr<Scene> SceneLoader::FromDocument(const nlohmann::json& doc, const std::string& file, int buildIndex,
                                                 std::string& error, Engine& engine) {
    if (!doc.is_object()) {
        error = file + ": /: expected a scene object {\"name\": ..., \"objects\": [...]}";
        return nullptr;
    }
    std::string name = std::filesystem::path(file).stem().string();
    auto objects = doc.find("objects");
    try {
        for (auto& [key, value] : doc.items()) {
            if (key == "name") {
                if (!value.is_string()) throw LoadError{"/", "name", "expected a string"};
                name = value.get<std::string>();
            } else if (key != "objects") throw LoadError{"/", key, "unknown key"};
        }
        if (objects == doc.end() || !objects->is_array()) throw LoadError{"/", "objects", "expected a list of objects"};
    } catch (const LoadError& e) {
        error = Located(file, e);
        return nullptr;
    }

    auto scene = std::make_unique<Scene>(name, buildIndex);
    try {
        Builder builder(*scene, engine);
        for (const json& root : *objects) builder.Object(root, nullptr, "");
        builder.FillFields();
    } catch (const LoadError& e) {
        error = Located(file, e);
        return nullptr;
    }
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Parse(const std::string& text, const std::string& file, int buildIndex,
                                          std::string& error, Engine& engine) {
    return OneLineFailure(file, error, [&]() -> std::unique_ptr<Scene> {
        json doc;
        if (!ParseDocument(text, file, doc, error)) return nullptr;
        return FromDocument(doc, file, buildIndex, error, engine);
    });
}

std::unique_ptr<Scene> SceneLoader::Load(const std::filesystem::path& file, int buildIndex, std::string& error,
                                         Engine& engine) {
    auto text = ReadSceneText(file, error);
    if (!text) return nullptr;
    return Parse(*text, file.filename().string(), buildIndex, error, engine);
}

SceneSource SceneLoader::FromDirectory(std::filesystem::path contentDir, Engine& engine) {
    // Read and parsed at each load: a kept parse would cost several times the scene's own memory.
    return [contentDir, &engine](const std::string& nameOrPath, int buildIndex) -> std::unique_ptr<Scene> {
        // A load may come from a frame (a deferred LoadScene): nothing may escape into the frame.
        try {
            bool isPath = nameOrPath.size() > 5 && nameOrPath.ends_with(".json");
            std::filesystem::path file =
                isPath ? std::filesystem::path(nameOrPath) : contentDir / "scenes" / (nameOrPath + ".json");
            if (!isPath && !std::filesystem::exists(file)) {
                Debug::LogError("[scene] no scene named \"" + nameOrPath + "\"");
                return nullptr;
            }
            std::string error;
            auto scene = Load(file, buildIndex, error, engine);
            if (!scene) Debug::LogError("[scene] " + error);
            return scene;
        } catch (const std::exception& e) {
            Debug::LogError(OneLine("[scene] " + nameOrPath + ": cannot be loaded: " + e.what()));
        } catch (...) {
            Debug::LogError(OneLine("[scene] " + nameOrPath + ": cannot be loaded"));
        }
        return nullptr;
    };
}

}  // namespace furrow
