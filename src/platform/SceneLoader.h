#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/JsonText.h"
#include "platform/Scene.h"

namespace furrow {

/// Reads scene files. A file is a JSON object {"name": "GamePlay", "objects": [OBJECT, ...]} where
/// OBJECT is {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
/// "components": [{"type": "GameManager", "fields": {"canves": "/GamePlay/Canvas", ...}}],
/// "children": [OBJECT, ...]}; every key but "name" may be left out. Object references are paths
/// from a root ("/GamePlay/Levels/Level3"), searched in the scene being read, then in the loaded
/// scenes. A bad file yields no scene and one error line: "file: object path: field: what is
/// wrong", or "file: line L, column C: what" for the text itself (syntax, 1e309, nesting).
class SceneLoader {
public:
    // Limits a file must keep to load; each is named in the error of a file that breaks it.
    /// The largest scene file read, in bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    /// How deep arrays and objects may nest; an object's children sit two levels below it.
    static constexpr int kMaxNesting = kMaxJsonNesting;
    /// Objects in one scene, children included.
    static constexpr std::size_t kMaxObjects = 100000;

    /// Builds the scene in `file` for `engine` (not yet live: the engine wakes it): asset names are
    /// found in the engine's catalog, references not found in the file in its loaded scenes. On
    /// failure returns nullptr and sets `error`.
    static std::unique_ptr<Scene> Load(const std::filesystem::path& file, int buildIndex, std::string& error,
                                       Engine& engine);
    /// Same, from JSON text; `file` only names the source in errors.
    static std::unique_ptr<Scene> Parse(const std::string& text, const std::string& file, int buildIndex,
                                        std::string& error, Engine& engine);

    /// A scene source for `engine`: build-list names map to contentDir/scenes/NAME.json, and
    /// anything ending in ".json" is read as a path; references may name objects of the engine's
    /// loaded scenes. Errors are logged with a "[scene] " prefix. Never throws: a load may come
    /// from inside a frame.
    static SceneSource FromDirectory(std::filesystem::path contentDir, Engine& engine);

private:
    /// The JSON document of a scene file's text, within the size and nesting limits.
    static bool ParseDocument(const std::string& text, const std::string& file, nlohmann::json& doc,
                              std::string& error);
    static std::unique_ptr<Scene> FromDocument(const nlohmann::json& doc, const std::string& file, int buildIndex,
                                               std::string& error, Engine& engine);
};

}  // namespace furrow
