#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "desktop/GlProgram.h"
#include "desktop/PointerState.h"
#include "desktop/TextCache.h"
#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Vector2.h"

namespace furrow::desktop {

/// Draws canvases over the farm in screen pixels: images as rounded boxes with a border and a
/// soft shadow (or their picture, tinted, with rounded corners; an image without fillCenter as a
/// frame), texts from the text cache, buttons with hover and press tints, sliders, toggles and
/// input fields with their states. A button whose object has no image of its own gets a plain
/// backdrop, so it can be seen and hit.
class UiRenderer {
public:
    enum class Align { Centre, Left };

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Begin(int width, int height);
    void DrawCanvas(const DrawnCanvas& canvas, const PointerState& pointer);
    void Fill(const Rect& rect, Color color);
    void DrawText(const std::string& text, const Rect& rect, float fontSize, Color color, Align align = Align::Centre);
    /// Ends the frame's UI (drops unused text textures).
    void End();

    static constexpr Color kButtonBackdrop{0.96f, 0.76f, 0.28f, 1};

private:
    /// A texture made at run time (a downloaded house-ad image), uploaded while it is drawn.
    struct Uploaded {
        GLuint id = 0;
        std::uint64_t fingerprint = 0;
        bool used = true;
    };
    GLuint TextureOf(const Texture2D& texture);
    void DrawWidget(const DrawnWidget& widget, const PointerState& pointer, float scale);
    /// A plain quad.
    void Quad(const Rect& rect, Color color, GLuint texture, bool flipV);
    /// A panel, button or picture in the UI's style (`scale`: screen pixels per reference unit);
    /// without fillCenter only its frame.
    void Box(const Rect& rect, Color color, GLuint texture, bool fillCenter, float scale);
    /// A rounded box without border or shadow: a button's tint, the parts of a control.
    void Tint(const Rect& rect, Color color, float scale);
    static float Radius(const Rect& rect, float scale);
    /// The quad with the shape uniforms as they are set.
    void Draw(const Rect& rect, Color color, GLuint texture, bool flipV);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLint screen_ = -1, color_ = -1, textured_ = -1;
    GLint shape_ = -1, box_ = -1, radius_ = -1, border_ = -1, borderColor_ = -1, fillCenter_ = -1, softness_ = -1;
    Vector2 screenSize_;
    TextCache texts_;
    std::map<const Texture2D*, Uploaded> uploaded_;
};

}  // namespace furrow::desktop
