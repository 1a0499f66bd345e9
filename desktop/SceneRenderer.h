#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "desktop/GlProgram.h"
#include "desktop/ModelBuffers.h"
#include "desktop/SceneTextures.h"
#include "platform/DrawList.h"

namespace furrow::desktop {

/// Draws the farm: every listed renderer's model, or its shape (instanced per shape), lit by one
/// directional light and ambient, depth-tested, seen through the draw list's camera. A model is
/// uploaded the first time it is drawn; its parts with texture coordinates wear the renderer's
/// material, the others keep their own colours. A textured surface shows its texture tinted by
/// its colour, repeated by its texture scale and moved by its offset.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears the frame to the sky colour and draws the renderers; only the sky without a camera.
    void Draw(const DrawList& list, int width, int height);

    static constexpr float kSky[3] = {0.55f, 0.75f, 0.95f};

private:
    struct ShapeBuffers {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    static constexpr int kShapeCount = 6;

    void DrawModels(const DrawList& list, const Matrix4x4& viewProjection);
    const ModelBuffers& Uploaded(const Model& model);

    GlProgram program_;
    GlProgram modelProgram_;
    GLint viewProjection_ = -1;
    SceneTextures textures_;
    std::array<ShapeBuffers, kShapeCount> shapes_{};
    /// Instances by shape and texture (none: untextured), one draw each.
    std::map<std::pair<int, const Texture2D*>, std::vector<float>> batches_;
    /// By file: a model's meshes are the same for the whole process.
    std::map<std::string, std::unique_ptr<ModelBuffers>> models_;
};

}  // namespace furrow::desktop
