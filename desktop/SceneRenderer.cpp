#include "desktop/SceneRenderer.h"

#include "desktop/CameraView.h"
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
    vColor = iColor;
    vUv = aUv * iUv.zw + iUv.xy;
    vTextured = iTextured;
}
)";

// A model's pieces one draw each: the renderer's world matrix after the piece's placement.
const char* kModelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uWorld;
uniform vec4 uTint;
uniform vec4 uUv;  // offset xy, scale zw
uniform float uTextured;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vTextured;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(uWorld))) * aNormal;
    vColor = aColor * uTint;
    vUv = aUv * uUv.zw + uUv.xy;
    vTextured = uTextured;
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

constexpr int kInstanceFloats = 16 + 4 + 4 + 1;
}  // namespace

SceneRenderer::SceneRenderer() : program_(kVertex, kFragment), modelProgram_(kModelVertex, kFragment) {
    viewProjection_ = program_.Uniform("uViewProjection");
    for (int s = 0; s < kShapeCount; ++s) {
        Mesh mesh = ShapeMesh(static_cast<Shape>(s));
        ShapeBuffers& b = shapes_[s];
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.instances);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        // The world matrix takes four attribute slots, one column each; then colour, uv, textured.
        const int sizes[7] = {4, 4, 4, 4, 4, 4, 1};
        int offset = 0;
        for (GLuint a = 0; a < 7; ++a) {
            glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
            glEnableVertexAttribArray(3 + a);
            glVertexAttribDivisor(3 + a, 1);
            offset += sizes[a];
        }
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (ShapeBuffers& b : shapes_) {
        GLuint buffers[3] = {b.vertices, b.indices, b.instances};
        glDeleteBuffers(3, buffers);
        glDeleteVertexArrays(1, &b.vao);
    }
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.camera || list.renderers.empty()) return;

    for (auto& [key, batch] : batches_) batch.clear();
    for (const DrawnRenderer& r : list.renderers) {
        if (r.model) continue;
        auto& batch = batches_[{static_cast<int>(r.shape), r.texture}];
        batch.insert(batch.end(), r.world.m.begin(), r.world.m.end());
        batch.insert(batch.end(), {r.color.r, r.color.g, r.color.b, r.color.a, r.textureOffset.x, r.textureOffset.y,
                                   r.textureScale.x, r.textureScale.y, r.texture ? 1.0f : 0.0f});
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
        if (batch.empty()) continue;
        if (key.second) glBindTexture(GL_TEXTURE_2D, textures_.Of(*key.second));
        const ShapeBuffers& b = shapes_[key.first];
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)), batch.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.size() / kInstanceFloats));
    }
    DrawModels(list, vp);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

const ModelBuffers& SceneRenderer::Uploaded(const Model& model) {
    std::unique_ptr<ModelBuffers>& slot = models_[model.file];
    if (!slot) slot = std::make_unique<ModelBuffers>(model.data());
    return *slot;
}

void SceneRenderer::DrawModels(const DrawList& list, const Matrix4x4& viewProjection) {
    modelProgram_.Use();
    glUniformMatrix4fv(modelProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(modelProgram_.Uniform("uCamera"), list.camera->position.x, list.camera->position.y, list.camera->position.z);
    glUniform1i(modelProgram_.Uniform("uTexture"), 0);
    const GLint world = modelProgram_.Uniform("uWorld"), tint = modelProgram_.Uniform("uTint");
    const GLint uv = modelProgram_.Uniform("uUv"), textured = modelProgram_.Uniform("uTextured");
    for (const DrawnRenderer& r : list.renderers) {
        if (!r.model) continue;
        for (const ModelBuffers::Piece& piece : Uploaded(*r.model).pieces()) {
            const Matrix4x4 placed = r.world * piece.placement;
            glUniformMatrix4fv(world, 1, GL_FALSE, placed.m.data());
            const Color c = piece.takesMaterial ? r.color : Color::white();
            glUniform4f(tint, c.r, c.g, c.b, c.a);
            glUniform4f(uv, r.textureOffset.x, r.textureOffset.y, r.textureScale.x, r.textureScale.y);
            const bool wearsTexture = piece.takesMaterial && r.texture;
            glUniform1f(textured, wearsTexture ? 1.0f : 0.0f);
            if (wearsTexture) glBindTexture(GL_TEXTURE_2D, textures_.Of(*r.texture));
            glBindVertexArray(piece.vao);
            glDrawElements(GL_TRIANGLES, piece.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
}

}  // namespace furrow::desktop
