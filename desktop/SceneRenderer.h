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

/// Draws the farm: every listed renderer's model, or its shape, instanced per mesh and texture, lit
/// by one directional light and ambient, depth-tested, seen through the draw list's camera. A model
/// is uploaded the first time it is drawn; its parts with texture coordinates wear the renderer's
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
    struct Batch {
        GLsizei indexCount = 0;
        std::vector<float> instances;
    };
    static constexpr int kShapeCount = 6;

    const ModelBuffers& Uploaded(const Model& model);

    GlProgram program_;
    GLint viewProjection_ = -1;
    SceneTextures textures_;
    std::array<std::unique_ptr<ModelBuffers>, kShapeCount> shapes_;
    /// One stream of instances, refilled for each draw.
    GLuint instances_ = 0;
    /// Instances by vertex array (a shape's or a model piece's) and texture (none: untextured).
    std::map<std::pair<GLuint, const Texture2D*>, Batch> batches_;
    /// By file: a model's meshes are the same for the whole process.
    std::map<std::string, std::unique_ptr<ModelBuffers>> models_;
};

}  // namespace furrow::desktop
