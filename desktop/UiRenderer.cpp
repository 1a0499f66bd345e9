#include "desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Assets.h"
#include "platform/Image.h"

namespace furrow::desktop {
namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
}
)";
// Shapes: 0 the quad as it is; 1 a rounded box with a border (uBorder wide, 0 for none), filled
// or, without uFillCenter, its border alone; 2 the soft shadow of a rounded box, uSoftness wide.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform int uShape;
uniform vec4 uBox;
uniform float uRadius;
uniform float uBorder;
uniform vec4 uBorderColor;
uniform bool uFillCenter;
uniform float uSoftness;
out vec4 fragColor;
float BoxDistance(vec2 p) {
    vec2 halfSize = uBox.zw / 2.0;
    vec2 q = abs(p - uBox.xy - halfSize) - halfSize + uRadius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
}
void main() {
    vec4 base = uTextured ? uColor * texture(uTexture, vUv) : uColor;
    if (uShape == 0) {
        fragColor = base;
        return;
    }
    float d = BoxDistance(gl_FragCoord.xy);
    if (uShape == 2) {
        fragColor = vec4(uColor.rgb, uColor.a * (1.0 - smoothstep(-uSoftness, uSoftness, d)));
        return;
    }
    float inside = clamp(0.5 - d, 0.0, 1.0);
    float ring = uBorder > 0.0 ? clamp(d + uBorder + 0.5, 0.0, 1.0) : 0.0;
    vec4 c = uFillCenter ? mix(base, uBorderColor, ring) : vec4(uBorderColor.rgb, uBorderColor.a * ring);
    fragColor = vec4(c.rgb, c.a * inside);
}
)";

constexpr Color kHoverTint{1, 1, 1, 0.3f};
constexpr Color kPressTint{0, 0, 0, 0.3f};
constexpr Color kDisabledTint{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kTrack{0.25f, 0.25f, 0.25f, 0.9f};
constexpr Color kSliderFill{0.3f, 0.75f, 0.3f, 1};
constexpr Color kFieldBack{1, 1, 1, 1};
constexpr Color kFieldText{0.1f, 0.1f, 0.1f, 1};

bool HasOwnImage(const Component& widget) {
    auto* image = widget.gameObject().GetComponent<Image>();
    return image && image->enabled();
}

// Sprites carry no pixels here: an untinted one shows a soft colour of its own, taken from its
// name, so that the avatars, flags and icons of a row can be told apart.
Color ImageColor(const DrawnWidget& w) {
    if (!w.sprite || !(w.color == Color::white())) return w.color;
    // The hash picks a hue from 0 to just under 6, one unit per 60 degrees. 90 degrees give 1.5: x
    // is 0.5 and sector 1 puts green at 1 and red at 0.5, which the pastel step turns into (0.75,
    // 1, 0.5).
    float hue = static_cast<float>(std::hash<std::string>{}(w.sprite->name) % 360) / 60.0f;
    float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
    float rgb[3] = {0, 0, 0};
    const int sector = static_cast<int>(hue);
    const int big[6] = {0, 1, 1, 2, 2, 0}, small[6] = {1, 0, 2, 1, 0, 2};
    rgb[big[sector % 6]] = 1;
    rgb[small[sector % 6]] = x;
    // Pastel: halfway to white.
    return {0.5f + rgb[0] / 2, 0.5f + rgb[1] / 2, 0.5f + rgb[2] / 2, 1};
}

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)}; }

// The one look of every panel, button and picture, in reference units (scaled with the canvas):
// corners rounded by a fifth of the short side up to 22, a border of a darker shade, and a soft
// shadow under opaque boxes; a frame is a thicker border alone.
constexpr float kMaxRadius = 22, kRadiusShare = 0.2f, kBorder = 3, kFrameBorder = 7;
constexpr float kShadowDrop = 5, kShadowSoftness = 9;
constexpr Color kShadow{0, 0, 0, 0.35f};

Color Darker(Color c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, std::max(c.a, 0.6f)}; }
}  // namespace

UiRenderer::UiRenderer() : program_(kVertex, kFragment) {
    screen_ = program_.Uniform("uScreen");
    color_ = program_.Uniform("uColor");
    textured_ = program_.Uniform("uTextured");
    shape_ = program_.Uniform("uShape");
    box_ = program_.Uniform("uBox");
    radius_ = program_.Uniform("uRadius");
    border_ = program_.Uniform("uBorder");
    borderColor_ = program_.Uniform("uBorderColor");
    fillCenter_ = program_.Uniform("uFillCenter");
    softness_ = program_.Uniform("uSoftness");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [texture, u] : uploaded_) glDeleteTextures(1, &u.id);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiRenderer::End() {
    glBindVertexArray(0);
    texts_.EndFrame();
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.id);
            it = uploaded_.erase(it);
        } else {
            // Cleared for the next frame, where TextureOf must set it again for the texture to
            // survive.
            it->second.used = false;
            ++it;
        }
    }
}

GLuint UiRenderer::TextureOf(const Texture2D& texture) {
    const std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    // 0 tells the caller that there is no picture to draw, so a picture with missing or surplus
    // bytes is not handed to glTexImage2D, which would read by width and height alone.
    if (texture.pixels.empty() || texture.pixels.size() != expected) return 0;
    Uploaded& u = uploaded_[&texture];
    u.used = true;
    // The same picture as last frame, unless its pixels changed: a sample of them is compared
    // rather than all, every frame.
    std::uint64_t fingerprint = 1469598103934665603ull ^ texture.pixels.size();
    // About 1024 bytes spread over the picture are hashed: 64 x 64 pixels are 16384 bytes, so one
    // in 16 is read. Below 2048 bytes the step is 1 and all are.
    const std::size_t stride = std::max<std::size_t>(1, texture.pixels.size() / 1024);
    for (std::size_t i = 0; i < texture.pixels.size(); i += stride) fingerprint = (fingerprint ^ texture.pixels[i]) * 1099511628211ull;
    if (u.id && u.fingerprint == fingerprint) return u.id;
    if (!u.id) glGenTextures(1, &u.id);
    glBindTexture(GL_TEXTURE_2D, u.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
    // Without this, the default minifying filter expects mipmaps, and a texture with level 0 alone
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    u.fingerprint = fingerprint;
    return u.id;
}

void UiRenderer::Quad(const Rect& r, Color c, GLuint texture, bool flipV) {
    glUniform1i(shape_, 0);
    Draw(r, c, texture, flipV);
}

void UiRenderer::Draw(const Rect& r, Color c, GLuint texture, bool flipV) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    float v0 = flipV ? 1.0f : 0.0f, v1 = 1 - v0;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float vertices[24] = {x0, y0, 0, v0, x1, y0, 1, v0, x1, y1, 1, v1, x0, y0, 0, v0, x1, y1, 1, v1, x0, y1, 0, v1};
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glUniform4f(color_, c.r, c.g, c.b, c.a);
    glUniform1i(textured_, texture != 0);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiRenderer::Fill(const Rect& rect, Color color) { Quad(rect, color, 0, false); }

void UiRenderer::Box(const Rect& r, Color color, GLuint texture, bool fillCenter, float scale) {
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    // A backdrop over the whole screen stays square: its corners would show the farm.
    if (r.x <= 0 && r.y <= 0 && r.width >= screenSize_.x && r.height >= screenSize_.y) {
        if (fillCenter) Quad(r, color, texture, true);
        return;
    }
    glUniform1f(radius_, Radius(r, scale));
    // A picture keeps its own edges: its corners are rounded, with no border or shadow added.
    const bool solid = fillCenter && !texture;
    if (solid && color.a >= 0.9f) {
        const float drop = kShadowDrop * scale, soft = kShadowSoftness * scale;
        glUniform1i(shape_, 2);
        glUniform4f(box_, r.x, r.y - drop, r.width, r.height);
        glUniform1f(softness_, soft);
        Draw(Inset({r.x, r.y - drop, r.width, r.height}, -2 * soft),
             {kShadow.r, kShadow.g, kShadow.b, kShadow.a * color.a}, 0, false);
    }
    const Color border = fillCenter ? Darker(color) : color;
    glUniform1i(shape_, 1);
    glUniform4f(box_, r.x, r.y, r.width, r.height);
    glUniform1f(border_, (texture ? 0 : fillCenter ? kBorder : kFrameBorder) * scale);
    glUniform4f(borderColor_, border.r, border.g, border.b, border.a);
    glUniform1i(fillCenter_, fillCenter);
    Draw(r, color, texture, true);
}

float UiRenderer::Radius(const Rect& r, float scale) {
    return std::min(kMaxRadius * scale, kRadiusShare * std::min(r.width, r.height));
}

void UiRenderer::Tint(const Rect& r, Color color, float scale) {
    glUniform1i(shape_, 1);
    glUniform4f(box_, r.x, r.y, r.width, r.height);
    glUniform1f(radius_, Radius(r, scale));
    glUniform1f(border_, 0);
    glUniform1i(fillCenter_, 1);
    Draw(r, color, 0, false);
}

void UiRenderer::DrawText(const std::string& text, const Rect& rect, float fontSize, Color color, Align align) {
    int size = static_cast<int>(std::lround(fontSize));
    if (size <= 0) return;
    const TextCache::Texture* t = texts_.Get(text, size, static_cast<int>(rect.width), align == Align::Centre);
    if (!t) return;
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float x = align == Align::Left ? rect.x : rect.x + (rect.width - w) / 2;
    float y = rect.y + (rect.height - h) / 2;
    // Whole pixels keep the glyphs sharp.
    Quad({std::round(x), std::round(y), w, h}, color, t->id, true);
}

void UiRenderer::DrawCanvas(const DrawnCanvas& canvas, const PointerState& pointer) {
    for (const DrawnWidget& w : canvas.widgets) DrawWidget(w, pointer, canvas.scaleFactor);
}

void UiRenderer::DrawWidget(const DrawnWidget& w, const PointerState& pointer, float scale) {
    const Rect& r = w.rect;
    switch (w.kind) {
        case WidgetKind::Image: {
            Rect shown{r.x, r.y, r.width * std::clamp(w.fill, 0.0f, 1.0f), r.height};
            GLuint picture = w.texture ? TextureOf(*w.texture) : 0;
            Box(shown, picture ? w.color : ImageColor(w), picture, w.fillCenter, scale);
            break;
        }
        case WidgetKind::Text: DrawText(w.text, r, w.fontSize, w.color); break;
        case WidgetKind::Button:
            if (!HasOwnImage(*w.widget)) Box(r, kButtonBackdrop, 0, true, scale);
            if (!w.interactable) Tint(r, kDisabledTint, scale);
            else if (pointer.pressed == w.widget) Tint(r, kPressTint, scale);
            else if (pointer.hovered == w.widget) Tint(r, kHoverTint, scale);
            break;
        case WidgetKind::Slider: {
            Rect track{r.x, r.y + r.height / 3, r.width, r.height / 3};
            Tint(track, kTrack, scale);
            Tint({track.x, track.y, track.width * std::clamp(w.fill, 0.0f, 1.0f), track.height}, kSliderFill, scale);
            float knob = r.height;
            Tint({r.x + r.width * w.fill - knob / 4, r.y, knob / 2, knob},
                 pointer.hovered == w.widget ? kFieldBack : kTrack, scale);
            break;
        }
        case WidgetKind::Toggle: {
            float side = std::min(r.width, r.height);
            Rect box{r.x, r.y + (r.height - side) / 2, side, side};
            Tint(box, kTrack, scale);
            Tint(Inset(box, side * 0.1f), kFieldBack, scale);
            if (w.isOn) Tint(Inset(box, side * 0.25f), kSliderFill, scale);
            break;
        }
        case WidgetKind::InputField: {
            Tint(r, pointer.focused == w.widget ? kSliderFill : kTrack, scale);
            Rect inner = Inset(r, 3);
            Tint(inner, kFieldBack, scale);
            Rect textRect = Inset(inner, inner.height * 0.15f);
            float size = textRect.height * 0.8f;
            DrawText(w.text, textRect, size, kFieldText, Align::Left);
            if (pointer.focused == w.widget && pointer.caretShown) {
                const auto* t = texts_.Get(w.text, static_cast<int>(std::lround(size)), static_cast<int>(textRect.width), false);
                float x = textRect.x + (t ? static_cast<float>(t->width) : 0) + 1;
                Fill({std::round(x), textRect.y, 2, textRect.height}, kFieldText);
            }
            break;
        }
    }
}

}  // namespace furrow::desktop
