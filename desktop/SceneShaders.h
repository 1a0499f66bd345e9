#pragma once
#include <string>

namespace furrow::desktop {

/// GLSL 3.30 sources of the farm's programs. Colours are authored in sRGB: the scene program
/// lights in linear light and writes sRGB, and fades what is far into the sky's horizon.
struct SceneShaders {
    /// Every mesh, instanced (InstanceLayout), sun-lit, hemisphere ambient, fog; without a
    /// version line, for Variant.
    static const char* const kSceneVertex;
    static const char* const kSceneFragment;
    /// A scene source made whole: with or without its texture and the sun's shadow map (a
    /// software driver pays for a texture read even on a branch not taken).
    static std::string Variant(const char* source, bool textured, bool shadows);
    /// Depth only, from the sun, into the shadow map.
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    /// The sky's gradient and the sun's disc behind everything drawn.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
};

}  // namespace furrow::desktop
