#include "desktop/SceneShaders.h"

#include <string>

namespace furrow::desktop {
// The sky's colours and the sun, shared by the scene's light and fog and the sky (linear light).
#define FURROW_SKY                                                                                 \
    "uniform vec3 uToSun;\n"                                                                       \
    "const vec3 kZenith = vec3(0.12, 0.32, 0.78);\n"                                               \
    "const vec3 kHorizon = vec3(0.62, 0.76, 0.90);\n"                                              \
    "const vec3 kSunLight = vec3(1.00, 0.93, 0.80);\n"                                             \
    "vec3 Sky(vec3 dir) {\n"                                                                       \
    "    vec3 sky = mix(kHorizon, kZenith, sqrt(clamp(dir.y, 0.0, 1.0)));\n"                       \
    "    float sun = max(dot(dir, uToSun), 0.0);\n"                                                \
    "    float glow = sun * sun * sun;\n"                                                          \
    "    glow *= glow;\n"                                                                          \
    "    return sky + kSunLight * (smoothstep(0.9985, 0.9995, sun) * 4.0 + glow * glow * 0.25);\n" \
    "}\n"

std::string SceneShaders::Variant(const char* source, bool textured, bool shadows) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") +
           (shadows ? "#define SHADOWS\n" : "") + source;
}

// Faces are flat, so the light is worked out at the vertices, the surface's colour in it; a pixel
// only adds its texture, the shadow and the fog. Fog follows the depth in the view, which is
// linear across a face, so even the large ground planes fade exactly.
const char* const SceneShaders::kSceneVertex = FURROW_SKY R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iWorld;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;  // offset xy, scale zw
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uCamera;
uniform vec3 uCameraAhead;
uniform vec2 uFog;  // fog = depth * x + y, clamped
out vec3 vAmbient;  // the surface's colour in the sky's light
out vec3 vSunlit;   // and in the sun's, where no shadow falls
out float vAlpha;
out float vFog;
out vec2 vUv;
out vec3 vSun;
const vec3 kSkyAmbient = vec3(0.30, 0.36, 0.48);
const vec3 kGroundAmbient = vec3(0.16, 0.14, 0.10);
void main() {
    vec4 world = iWorld * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 fromCamera = world.xyz - uCamera;
    // The world matrix's cofactors turn normals as its inverse transpose does, up to length.
    mat3 m = mat3(iWorld);
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    // Lit on the side the camera sees, however a surface is wound: planes are seen from below too.
    if (dot(n, fromCamera) > 0.0) n = -n;
    vec4 color = aColor * iColor;
    vec3 linear = color.rgb * color.rgb;
    vAmbient = linear * mix(kGroundAmbient, kSkyAmbient, n.y * 0.5 + 0.5);
    vSunlit = linear * kSunLight * max(dot(n, uToSun), 0.0);
    vAlpha = color.a;
    vFog = dot(fromCamera, uCameraAhead) * uFog.x + uFog.y;
    vUv = aUv * iUv.zw + iUv.xy;
    vSun = (uSunViewProjection * world).xyz * 0.5 + 0.5;
}
)";

const char* const SceneShaders::kSceneFragment = FURROW_SKY R"(
in vec3 vAmbient;
in vec3 vSunlit;
in float vAlpha;
in float vFog;
in vec2 vUv;
in vec3 vSun;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
#ifdef SHADOWS
    vec3 lit = vAmbient + vSunlit * texture(uShadowMap, vSun);
#else
    vec3 lit = vAmbient + vSunlit;
#endif
    float alpha = vAlpha;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    lit *= t.rgb * t.rgb;
    alpha *= t.a;
#endif
    fragColor = vec4(sqrt(mix(lit, kHorizon, clamp(vFog, 0.0, 1.0))), alpha);
}
)";

const char* const SceneShaders::kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iWorld;
uniform mat4 uSunViewProjection;
void main() { gl_Position = uSunViewProjection * (iWorld * vec4(aPosition, 1.0)); }
)";

const char* const SceneShaders::kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen at the far plane: only pixels nothing else covered shade.
const char* const SceneShaders::kSkyVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uCamera;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
    vec4 far = inverse(uViewProjection) * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCamera;
}
)";

const char* const SceneShaders::kSkyFragment = "#version 330 core\n" FURROW_SKY R"(
in vec3 vDirection;
out vec4 fragColor;
void main() { fragColor = vec4(sqrt(Sky(normalize(vDirection))), 1.0); }
)";

#undef FURROW_SKY

}  // namespace furrow::desktop
