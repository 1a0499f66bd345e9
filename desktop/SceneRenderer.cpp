#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/CameraView.h"
#include "desktop/InstanceLayout.h"
#include "desktop/SceneShaders.h"
#include "desktop/ShapeMeshes.h"

namespace furrow::desktop {
namespace {
// The longest of a matrix's three axes: how much it scales a model's reach.
float LongestAxis(const Matrix4x4& m) {
    float longest = 0;
    for (int c = 0; c < 3; ++c) longest = std::max(longest, Vector3{m(0, c), m(1, c), m(2, c)}.magnitude());
    return longest;
}

constexpr float kShapeRadius = 0.87f;    // a unit cube's corner
constexpr float kSmallestCaster = 0.3f;  // metres of reach
// Where the fog starts, as a share of the draw distance.
constexpr float kFogStart = 0.45f;
}  // namespace

SceneRenderer::SceneRenderer()
    : shadowProgram_(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment),
      skyProgram_(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      driverSamples_(MultisampleTarget::DriverSamples()) {
    glGenBuffers(1, &instances_);
    glGenVertexArrays(1, &skyVertices_);
    for (int s = 0; s < kShapeCount; ++s)
        shapes_[s] = std::make_unique<ModelBuffers>(ShapeMesh(static_cast<Shape>(s)), instances_);
}

SceneRenderer::~SceneRenderer() {
    shapes_ = {};
    models_.clear();
    glDeleteVertexArrays(1, &skyVertices_);
    glDeleteBuffers(1, &instances_);
}

void SceneRenderer::Collect(const DrawList& list, float drawDistance, const std::optional<Vector3>& shadowCentre) {
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.casters.clear();
    }
    const ModelBuffers& plane = *shapes_[static_cast<int>(Shape::Plane)];
    std::vector<Matrix4x4> posed;
    for (const DrawnRenderer& r : list.renderers) {
        const ModelBuffers& mesh = r.model ? Uploaded(*r.model) : *shapes_[static_cast<int>(r.shape)];
        const Vector3 at{r.world(0, 3), r.world(1, 3), r.world(2, 3)};
        const float reach = (r.model ? mesh.radius() : kShapeRadius) * LongestAxis(r.world);
        if (Vector3::Distance(at, list.camera->position) - reach > drawDistance) continue;
        const bool ground = &mesh == &plane;
        // A clip poses the model's nodes; without one each piece sits where its node puts it.
        const ModelClip* clip = r.model && !r.clip.empty() ? r.model->data().FindClip(r.clip) : nullptr;
        if (clip) posed = r.model->data().NodeTransforms(clip, r.clipTime);
        // Flat ground and small things (tufts, eggs) cast nothing worth the map's time.
        const bool casts = shadowCentre && !ground && reach > kSmallestCaster &&
                           Vector3::Distance(at, *shadowCentre) - reach < ShadowMap::kReach * 1.2f;
        for (const ModelBuffers::Piece& piece : mesh.pieces()) {
            // Only the parts that wear the material take its colour and texture.
            const Texture2D* texture = piece.takesMaterial ? r.texture : nullptr;
            const Color color = piece.takesMaterial ? r.color : Color::white();
            const bool clear = color.a < 1 || (texture && textures_.Translucent(*texture));
            const Layer layer = clear ? Layer::Translucent : ground ? Layer::Ground : Layer::Solid;
            Batch& batch =
                batches_[{layer, layer == Layer::Ground ? -at.y : 0.0f, texture != nullptr, piece.vao, texture}];
            batch.indexCount = piece.indexCount;
            const std::size_t first = batch.instances.size();
            InstanceLayout::Append(batch.instances, r.world * (clip ? posed[piece.node] : piece.placement), color,
                                   r.textureOffset, r.textureScale);
            if (casts)
                batch.casters.insert(batch.casters.end(), batch.instances.begin() + first, batch.instances.end());
        }
    }
    // Particles are small squares turned to the camera, see-through as they fade.
    const ModelBuffers::Piece& square = shapes_[static_cast<int>(Shape::Quad)]->pieces().front();
    for (const DrawnParticle& p : list.particles) {
        if (Vector3::Distance(p.position, list.camera->position) > drawDistance) continue;
        Batch& batch = batches_[{Layer::Translucent, 0.0f, false, square.vao, nullptr}];
        batch.indexCount = square.indexCount;
        InstanceLayout::Append(batch.instances,
                               Matrix4x4::TRS(p.position, list.camera->rotation, Vector3::one() * p.size), p.color, {},
                               Vector2::one());
    }
}

void SceneRenderer::DrawInstances(const std::vector<float>& instances, GLsizei indexCount, GLuint vao) const {
    if (instances.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size() / InstanceLayout::kFloats));
}

void SceneRenderer::DrawShadows(const Matrix4x4& sun) {
    shadowMap_->Begin();
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uSunViewProjection"), 1, GL_FALSE, sun.m.data());
    // A slope-scaled offset keeps lit faces out of their own shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const auto& [key, batch] : batches_) DrawInstances(batch.casters, batch.indexCount, std::get<3>(key));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Draw(const DrawList& list, int width, int height, const RenderProfile& profile) {
    if (!list.camera || list.renderers.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(kSky[0], kSky[1], kSky[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const bool shadows = profile.shadowSize > 0;
    Collect(list, profile.drawDistance,
            shadows ? std::optional<Vector3>(ShadowMap::Centre(*list.camera)) : std::nullopt);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    Matrix4x4 sun;
    if (shadows) {
        if (!shadowMap_ || shadowMap_->size() != profile.shadowSize)
            shadowMap_ = std::make_unique<ShadowMap>(profile.shadowSize);
        sun = shadowMap_->ViewProjection(*list.camera);
        DrawShadows(sun);
    }

    const bool multisampled = multisample_.Begin(width, height, std::min(profile.samples, driverSamples_));
    glViewport(0, 0, width, height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const DrawnCamera& camera = *list.camera;
    FrameUniforms frame;
    frame.viewProjection = CameraView::ViewProjection(camera, static_cast<float>(width) / static_cast<float>(height),
                                                      profile.drawDistance);
    frame.sun = sun;
    frame.camera = camera.position;
    frame.ahead = camera.rotation * Vector3::forward();
    frame.toSun = ShadowMap::kToSun.normalized();
    // Linear from where the fog starts to the draw distance, where nothing is left to see.
    const float fogLength = profile.drawDistance * (1 - kFogStart);
    frame.fog = {1 / fogLength, -kFogStart * profile.drawDistance / fogLength};
    ++frame_;

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_->texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    auto drawLayer = [&](bool translucent) {
        for (const auto& [key, batch] : batches_) {
            const auto& [layer, height, textured, vao, texture] = key;
            if ((layer == Layer::Translucent) != translucent || batch.instances.empty()) continue;
            // Only the ground takes the sun's shadows: sampling the map for every pixel of every
            // model would cost the software driver more than the frame has.
            SceneProgram(textured, shadows && layer == Layer::Ground, frame).Use();
            if (texture) glBindTexture(GL_TEXTURE_2D, textures_.Of(*texture));
            DrawInstances(batch.instances, batch.indexCount, vao);
        }
    };
    glDisable(GL_BLEND);
    drawLayer(false);

    // Behind everything drawn so far: only the pixels nothing covers are shaded.
    skyProgram_.Use();
    glUniformMatrix4fv(skyProgram_.Uniform("uViewProjection"), 1, GL_FALSE, frame.viewProjection.m.data());
    glUniform3f(skyProgram_.Uniform("uCamera"), frame.camera.x, frame.camera.y, frame.camera.z);
    glUniform3f(skyProgram_.Uniform("uToSun"), frame.toSun.x, frame.toSun.y, frame.toSun.z);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawLayer(true);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    if (multisampled) multisample_.Resolve();
}

const GlProgram& SceneRenderer::SceneProgram(bool textured, bool shadows, const FrameUniforms& frame) {
    const int variant = (textured ? 1 : 0) | (shadows ? 2 : 0);
    std::unique_ptr<GlProgram>& program = programs_[variant];
    if (!program)
        program =
            std::make_unique<GlProgram>(SceneShaders::Variant(SceneShaders::kSceneVertex, textured, shadows).c_str(),
                                        SceneShaders::Variant(SceneShaders::kSceneFragment, textured, shadows).c_str());
    if (programFrame_[variant] == frame_) return *program;
    programFrame_[variant] = frame_;
    program->Use();
    glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, frame.viewProjection.m.data());
    glUniformMatrix4fv(program->Uniform("uSunViewProjection"), 1, GL_FALSE, frame.sun.m.data());
    glUniform3f(program->Uniform("uCamera"), frame.camera.x, frame.camera.y, frame.camera.z);
    glUniform3f(program->Uniform("uCameraAhead"), frame.ahead.x, frame.ahead.y, frame.ahead.z);
    glUniform3f(program->Uniform("uToSun"), frame.toSun.x, frame.toSun.y, frame.toSun.z);
    glUniform2f(program->Uniform("uFog"), frame.fog.x, frame.fog.y);
    glUniform1i(program->Uniform("uTexture"), 0);
    glUniform1i(program->Uniform("uShadowMap"), 1);
    return *program;
}

const ModelBuffers& SceneRenderer::Uploaded(const Model& model) {
    std::unique_ptr<ModelBuffers>& slot = models_[model.file];
    if (!slot) slot = std::make_unique<ModelBuffers>(model.data(), instances_);
    return *slot;
}

}  // namespace furrow::desktop
