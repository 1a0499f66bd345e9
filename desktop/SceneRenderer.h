#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>

#include "desktop/GlProgram.h"
#include "desktop/ModelBuffers.h"
#include "desktop/MultisampleTarget.h"
#include "desktop/RenderProfile.h"
#include "desktop/SceneTextures.h"
#include "desktop/ShadowMap.h"
#include "platform/DrawList.h"

namespace furrow::desktop {

/// Draws the farm: every listed renderer's model, or its shape, instanced per mesh and texture,
/// under a sky with a gradient, lit by the sun (with its shadow map where the profile has one)
/// and a hemisphere's ambient light, fading into the horizon with distance, in linear light
/// written as sRGB, multisampled where the profile and the driver allow. A model is uploaded the
/// first time it is drawn; its parts with texture coordinates wear the renderer's material, the
/// others keep their own colours.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the farm into the window's frame as `profile` has it; only the sky's colour without
    /// a camera.
    void Draw(const DrawList& list, int width, int height, const RenderProfile& profile);

    /// The frame's colour where no camera looks.
    static constexpr float kSky[3] = {0.55f, 0.75f, 0.95f};

private:
    /// What is drawn in which order: solid things first, so that the depth test spares the large
    /// ground planes' pixels under them; the sky behind both; then what is see-through.
    enum class Layer { Solid, Ground, Translucent };
    struct Batch {
        GLsizei indexCount = 0;
        std::vector<float> instances;
        /// The instances that cast a shadow inside the sun's map.
        std::vector<float> casters;
    };
    /// In drawing order: the layer, then (ground only) the height from the top down, so that a
    /// plane lying on another hides it; whether textured, so that the program changes seldom;
    /// then the vertex array and the texture (none: untextured).
    using BatchKey = std::tuple<Layer, float, bool, GLuint, const Texture2D*>;
    /// Per frame: what every scene program is told alike.
    struct FrameUniforms {
        Matrix4x4 viewProjection, sun;
        Vector3 camera, ahead, toSun;
        Vector2 fog;
    };
    static constexpr int kShapeCount = 6;

    const ModelBuffers& Uploaded(const Model& model);
    /// Sorts the renderers within `drawDistance` into batches; the casters are those that stand
    /// within the sun's map around `shadowCentre` (none when it is empty).
    void Collect(const DrawList& list, float drawDistance, const std::optional<Vector3>& shadowCentre);
    void DrawInstances(const std::vector<float>& instances, GLsizei indexCount, GLuint vao) const;
    void DrawShadows(const Matrix4x4& sun);
    /// The scene program with or without a texture and shadows, made the first time it is asked
    /// for (each costs the software driver a compile), told this frame's uniforms.
    const GlProgram& SceneProgram(bool textured, bool shadows, const FrameUniforms& frame);

    /// By texture (bit 0) and shadows (bit 1), with the frame each was last told about.
    std::array<std::unique_ptr<GlProgram>, 4> programs_;
    std::array<int, 4> programFrame_{};
    int frame_ = 0;
    GlProgram shadowProgram_, skyProgram_;
    SceneTextures textures_;
    std::array<std::unique_ptr<ModelBuffers>, kShapeCount> shapes_;
    std::unique_ptr<ShadowMap> shadowMap_;
    MultisampleTarget multisample_;
    int driverSamples_ = 0;
    /// One stream of instances, refilled for each draw.
    GLuint instances_ = 0;
    /// The sky's triangle needs no vertices, but a vertex array bound.
    GLuint skyVertices_ = 0;
    std::map<BatchKey, Batch> batches_;
    /// By file: a model's meshes are the same for the whole process.
    std::map<std::string, std::unique_ptr<ModelBuffers>> models_;
};

}  // namespace furrow::desktop
