#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/Rect.h"
#include "platform/Shape.h"
#include "platform/Vector2.h"

namespace furrow {

class Camera;
class Canvas;
class Component;
class Engine;
class Renderer;
class Scene;
struct Model;
struct Sprite;
struct Texture2D;

/// A renderer as drawn: its model (or without one its shape) placed by its world matrix, in its
/// material's colour, or its texture (tinted by that colour) with the texture's offset and scale;
/// its model posed by the clip that the nearest animator or stride clip on its object or above it
/// plays (ModelData::FindClip's name), or at rest when none does.
struct DrawnRenderer {
    const Renderer* renderer = nullptr;
    Shape shape = Shape::Box;
    const Model* model = nullptr;
    Matrix4x4 world;
    Color color;
    const Texture2D* texture = nullptr;
    Vector2 textureOffset;
    Vector2 textureScale = Vector2::one();
    std::string clip;
    /// Seconds into the clip.
    float clipTime = 0;
};

/// A particle in the air: where, how large across and in what colour (alpha fading with age).
struct DrawnParticle {
    Vector3 position;
    float size = 0;
    Color color;
};

/// The camera the frame is seen through, in world space.
struct DrawnCamera {
    const Camera* camera = nullptr;
    Vector3 position;
    Quaternion rotation;
    /// Vertical, in degrees.
    float fieldOfView = 60;
};

enum class WidgetKind { Image, Text, Button, Slider, Toggle, InputField };

/// One widget as drawn: its kind, its rectangle on the screen and what it shows. Fields a kind
/// does not show keep their defaults.
struct DrawnWidget {
    WidgetKind kind = WidgetKind::Image;
    /// The Image, Text, Button, ... component itself.
    const Component* widget = nullptr;
    /// Screen pixels, (0, 0) the screen's lower-left corner.
    Rect rect;
    Color color;                          ///< Image: tint; Text: text colour
    const Sprite* sprite = nullptr;       ///< Image
    const Texture2D* texture = nullptr;   ///< Image: the sprite's texture
    float fill = 1;                       ///< Image: fillAmount; Slider: the value's fraction of its range
    bool fillCenter = true;               ///< Image: false draws its outline only
    float value = 0;                      ///< Slider
    std::string text;                     ///< Text, InputField
    float fontSize = 0;                   ///< Text: in screen pixels, scaled with the element
    bool interactable = true;             ///< Button, Slider, Toggle, InputField
    bool isOn = false;                    ///< Toggle
};

/// One canvas and its visible widgets in drawing order: parents before children, siblings in
/// order, an object's widgets in component order.
struct DrawnCanvas {
    const Canvas* canvas = nullptr;
    /// Screen pixels per reference unit.
    float scaleFactor = 1;
    std::vector<DrawnWidget> widgets;
};

/// What the loaded scenes show after a frame, for the window to draw and for tests to read.
/// Taking it changes nothing; its pointers are valid until the scenes change.
struct DrawList {
    /// Enabled renderers on objects active in hierarchy, in walk order.
    std::vector<DrawnRenderer> renderers;
    /// The particles of every particle system on an object active in hierarchy.
    std::vector<DrawnParticle> particles;
    /// Camera::MainAmong over the cameras in walk order; empty when there is none.
    std::optional<DrawnCamera> camera;
    /// Enabled canvases on active objects, by ascending sortingOrder, then walk order.
    std::vector<DrawnCanvas> canvases;

    /// What the engine's loaded scenes show on the current Screen.
    static DrawList Of(const Engine& engine);
    /// What `scenes`, in walk order, show on a screen of `screen` pixels.
    static DrawList Of(const std::vector<Scene*>& scenes, Vector2 screen);
};

}  // namespace furrow
