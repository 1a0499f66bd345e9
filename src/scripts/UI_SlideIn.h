#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/RectTransform.h"
#include "platform/Vector2.h"

namespace furrow {

class TypeRegistry;

/// Slides a panel in from one screen size off its side whenever it is enabled: every frame it
/// covers a fixed share of the remaining way to its rest position along its one axis, so it eases
/// in and its speed follows the frame rate. CloseWindow sends it up and out.
class UI_SlideIn : public Component {
public:
    enum class SlideType : std::int32_t { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

    SlideType slideType = SlideType::FromBottom;
    /// The per-frame approach: the share of the way covered is smoothstep(0, 1, smooth).
    float smooth = 0;

    /// Captures the rest position once, when the object is created.
    void Awake() override;
    void OnEnable() override { OpenWindow(); }
    void Update() override;

    /// Puts the panel one screen size off its side. A panel closed since it last opened first
    /// gets its captured rest position back, so it opens as it did the first time.
    void OpenWindow();
    /// Moves the rest position's y to 1.25 screen heights: a vertical panel leaves upwards.
    void CloseWindow();

    /// Where the panel is heading and where it is now, in anchored-position units.
    Vector2 restPosition() const { return anchoredPosition; }
    Vector2 currentPosition() const { return startingPosition; }

    static void Register(TypeRegistry& registry);

private:
    bool Vertical() const { return slideType == SlideType::FromBottom || slideType == SlideType::FromTop; }
    void Place(Vector2 position);

    Handle<RectTransform> rectObject;
    Vector2 anchoredPosition;
    Vector2 startingPosition;
    /// As captured on creation; CloseWindow changes only anchoredPosition.
    Vector2 capturedRest_;
    bool closed_ = false;
};

}  // namespace furrow
