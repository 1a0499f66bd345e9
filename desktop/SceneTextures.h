#pragma once
#include <map>

#include <epoxy/gl.h>

#include "platform/Assets.h"

namespace furrow::desktop {

/// The farm's textures on the GPU, repeating and mipmapped, each uploaded the first time it is
/// drawn. A texture without pixels shows a light and dark check pattern instead, so a textured
/// surface still shows its texture's offset move.
class SceneTextures {
public:
    SceneTextures();
    ~SceneTextures();
    SceneTextures(const SceneTextures&) = delete;
    SceneTextures& operator=(const SceneTextures&) = delete;

    GLuint Of(const Texture2D& texture);
    /// Whether any of the texture's pixels lets what is behind show through.
    bool Translucent(const Texture2D& texture);

private:
    struct Uploaded {
        GLuint id = 0;
        /// The pixels uploaded; a new picture in the same texture is uploaded again.
        const std::uint8_t* pixels = nullptr;
        bool translucent = false;
    };
    Uploaded& Current(const Texture2D& texture);
    GLuint pattern_ = 0;
    std::map<const Texture2D*, Uploaded> uploaded_;
};

}  // namespace furrow::desktop
