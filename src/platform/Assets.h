#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClipSamples.h"

namespace furrow {

struct ModelData;

/// A named asset of the content catalog. Headless, an asset is its name and the few facts the
/// game reads; the desktop front-end draws from the same names.
struct Asset {
    std::string name;
    virtual ~Asset() = default;
};

struct Texture2D : Asset {
    int width = 256;
    int height = 256;
    /// RGBA rows, top row first: a downloaded image's, or a catalog texture's picture
    /// (textures/NAME.png beside the catalog file); empty for a catalog texture without one.
    std::vector<std::uint8_t> pixels;
};

struct Sprite : Asset {
    Texture2D* texture = nullptr;
    /// The point of the sprite, as a fraction of its size, that sits at its rectangle's pivot.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

/// A sprite of the whole of a texture made at run time (a downloaded image), its pivot at the
/// centre; it keeps its texture alive for as long as it is shown.
struct TextureSprite : Sprite {
    std::shared_ptr<Texture2D> owned;
    TextureSprite(std::shared_ptr<Texture2D> image, std::string spriteName) : owned(std::move(image)) {
        name = std::move(spriteName);
        texture = owned.get();
    }
};

struct AudioClip : Asset {
    /// Seconds; the decoded file's length when it has one.
    float length = 1;
    /// The decoded file the catalog names ("file", relative to the catalog); null for a clip
    /// without sound (it counts as played but is not heard).
    std::shared_ptr<const ClipSamples> samples;
};

/// A model of the catalog (a glTF binary file), read when first asked for, so that a headless
/// run never parses geometry it does not draw.
struct Model : Asset {
    std::string file;
    /// The file's content; empty (after one error line) when the file cannot be read.
    const ModelData& data() const;
    Model();
    ~Model() override;

private:
    mutable std::unique_ptr<ModelData> data_;
};

/// An animation controller: the states it can play, the first being its entry state.
struct RuntimeAnimatorController : Asset {
    std::vector<std::string> states;
};

/// Every asset the scenes may name, read from content/assets.json:
/// {"textures": ["a", ...], "sprites": [{"name": "s", "texture": "a"} or "s"],
///  "clips": [{"name": "c", "file": "audio/c.wav"} or "c"],
///  "controllers": [{"name": "c", "states": ["Idle", ...]}], "models": ["m", ...]}; a texture's
/// picture is textures/NAME.png and a model's file models/NAME.glb beside the catalog file.
class AssetCatalog {
public:
    /// Replaces the catalog with the file's content; false (and an error line) when it is
    /// unreadable. A section or field of the wrong type logs a line of its own and keeps its
    /// default, and the rest loads; false then too.
    bool Load(const std::string& path);
    /// The same for the file's text; `path` names it in error lines.
    bool LoadText(std::string_view text, const std::string& path);
    void Clear();

    template <class T>
    T* Find(const std::string& name) const;
    /// Adds (or returns) an asset by name; used by the loader and by tests.
    template <class T>
    T& Add(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<Texture2D>> textures_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<RuntimeAnimatorController>> controllers_;
    std::map<std::string, std::unique_ptr<Model>> models_;

    template <class T>
    std::map<std::string, std::unique_ptr<T>>& Table() const;
};

/// The catalog section name of an asset kind, for error messages.
template <class T> constexpr const char* AssetKindName();
template <> constexpr const char* AssetKindName<Texture2D>() { return "texture"; }
template <> constexpr const char* AssetKindName<Sprite>() { return "sprite"; }
template <> constexpr const char* AssetKindName<AudioClip>() { return "clip"; }
template <> constexpr const char* AssetKindName<RuntimeAnimatorController>() { return "controller"; }
template <> constexpr const char* AssetKindName<Model>() { return "model"; }

template <class T>
T* AssetCatalog::Find(const std::string& name) const {
    auto& table = Table<T>();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

template <class T>
T& AssetCatalog::Add(const std::string& name) {
    auto& slot = Table<T>()[name];
    if (!slot) {
        slot = std::make_unique<T>();
        slot->name = name;
    }
    return *slot;
}

template <>
inline std::map<std::string, std::unique_ptr<Texture2D>>& AssetCatalog::Table<Texture2D>() const {
    return const_cast<AssetCatalog*>(this)->textures_;
}
template <>
inline std::map<std::string, std::unique_ptr<Sprite>>& AssetCatalog::Table<Sprite>() const {
    return const_cast<AssetCatalog*>(this)->sprites_;
}
template <>
inline std::map<std::string, std::unique_ptr<AudioClip>>& AssetCatalog::Table<AudioClip>() const {
    return const_cast<AssetCatalog*>(this)->clips_;
}
template <>
inline std::map<std::string, std::unique_ptr<RuntimeAnimatorController>>&
AssetCatalog::Table<RuntimeAnimatorController>() const {
    return const_cast<AssetCatalog*>(this)->controllers_;
}
template <>
inline std::map<std::string, std::unique_ptr<Model>>& AssetCatalog::Table<Model>() const {
    return const_cast<AssetCatalog*>(this)->models_;
}

}  // namespace furrow
