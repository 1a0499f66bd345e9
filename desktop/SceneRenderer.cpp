#include "desktop/SceneRenderer.h"

#include "desktop/CameraView.h"
#include "desktop/InstanceLayout.h"
#include "desktop/ShapeMeshes.h"

namespace furrow::desktop {
namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iWorld;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;  // offset xy, scale zw
layout(location = 9) in float iTextured;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vTextured;
void main() {
    vec4 world = iWorld * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iWorld))) * aNormal;
    vColor = aColor * iColor;
    vUv = aUv * iUv.zw + iUv.xy;
    vTextured = iTextured;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vTextured;
uniform sampler2D uTexture;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec3 toLight = normalize(vec3(0.35, 1.0, -0.45));
    vec3 n = normalize(vNormal);
    // Lit on the side the camera sees, however a surface is wound: planes are seen from below too.
    if (dot(n, uCamera - vWorld) < 0.0) n = -n;
    float light = 0.45 + 0.55 * max(dot(n, toLight), 0.0);
    vec4 base = vColor;
    if (vTextured > 0.5) base *= texture(uTexture, vUv);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

}  // namespace

SceneRenderer::SceneRenderer() : program_(kVertex, kFragment) {
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenBuffers(1, &instances_);
    for (int s = 0; s < kShapeCount; ++s)
        shapes_[s] = std::make_unique<ModelBuffers>(ShapeMesh(static_cast<Shape>(s)), instances_);
}

SceneRenderer::~SceneRenderer() {
    shapes_ = {};
    models_.clear();
    glDeleteBuffers(1, &instances_);
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.camera || list.renderers.empty()) return;

    for (auto& [key, batch] : batches_) batch.instances.clear();
    for (const DrawnRenderer& r : list.renderers) {
        const ModelBuffers& mesh = r.model ? Uploaded(*r.model) : *shapes_[static_cast<int>(r.shape)];
        for (const ModelBuffers::Piece& piece : mesh.pieces()) {
            // Only the parts that wear the material take its colour and texture.
            const Texture2D* texture = piece.takesMaterial ? r.texture : nullptr;
            Batch& batch = batches_[{piece.vao, texture}];
            batch.indexCount = piece.indexCount;
            InstanceLayout::Append(batch.instances, r.world * piece.placement,
                                   piece.takesMaterial ? r.color : Color::white(), r.textureOffset, r.textureScale,
                                   texture != nullptr);
        }
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    Matrix4x4 vp = CameraView::ViewProjection(*list.camera, static_cast<float>(width) / static_cast<float>(height));
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, vp.m.data());
    glUniform3f(program_.Uniform("uCamera"), list.camera->position.x, list.camera->position.y, list.camera->position.z);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_.Uniform("uTexture"), 0);
    for (const auto& [key, batch] : batches_) {
        if (batch.instances.empty()) continue;
        if (key.second) glBindTexture(GL_TEXTURE_2D, textures_.Of(*key.second));
        glBindVertexArray(key.first);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(float)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size() / InstanceLayout::kFloats));
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

const ModelBuffers& SceneRenderer::Uploaded(const Model& model) {
    std::unique_ptr<ModelBuffers>& slot = models_[model.file];
    if (!slot) slot = std::make_unique<ModelBuffers>(model.data(), instances_);
    return *slot;
}

}  // namespace furrow::desktop
