#include "scripts/UI_SlideIn.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "scripts/UiEffectCodecs.h"

namespace furrow {
namespace {
// b·s + a·(1 − s) with s = 3t² − 2t³ of t clamped to 0…1.
float SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float s = t * t * (3 - 2 * t);
    // With t = 0.1, s is 0.01 · 2.8 = 0.028, so a frame covers 2.8% of the way; t = 0 never moves
    // and t = 1 arrives at once.
    return b * s + a * (1 - s);
}
}  // namespace

void UI_SlideIn::Awake() {
    rectObject = GetComponent<RectTransform>();
    anchoredPosition = startingPosition = capturedRest_ = ToVector2(transform().localPosition);
}

void UI_SlideIn::OpenWindow() {
    if (closed_) {
        closed_ = false;
        // Both positions are restored because CloseWindow moved the target and Update then dragged
        // the live position after it.
        anchoredPosition = startingPosition = capturedRest_;
    }
    const auto width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    switch (slideType) {
        case SlideType::FromBottom: startingPosition.y -= height; break;
        case SlideType::FromTop: startingPosition.y += height; break;
        case SlideType::FromLeft: startingPosition.x -= width; break;
        case SlideType::FromRight: startingPosition.x += width; break;
    }
    Place(startingPosition);
}

void UI_SlideIn::Update() {
    // The result is fed back as the next start, so the gap shrinks by a constant factor: with
    // smooth 0.5, 800 units left become 400, then 200.
    if (Vertical()) startingPosition.y = SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
    else startingPosition.x = SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
    Place(startingPosition);
}

void UI_SlideIn::CloseWindow() {
    // Only the target changes here; Update does the travelling.
    anchoredPosition.y = 1.25f * static_cast<float>(Screen::height());
    closed_ = true;
}

// A panel without a RectTransform is laid out by its transform's local x and y, which is what
// a RectTransform's anchored position is.
void UI_SlideIn::Place(Vector2 position) {
    if (RectTransform* rect = rectObject.get()) rect->SetAnchoredPosition(position);
    else {
        Vector3 local = transform().localPosition;
        local.x = position.x;
        local.y = position.y;
        transform().localPosition = local;
    }
}

void UI_SlideIn::Register(TypeRegistry& registry) {
    registry.Add<UI_SlideIn>("UI_SlideIn")
        .Field("slideType", &UI_SlideIn::slideType)
        .Field("smooth", &UI_SlideIn::smooth)
        .Op("OpenWindow", &UI_SlideIn::OpenWindow)
        .Op("CloseWindow", &UI_SlideIn::CloseWindow);
}

}  // namespace furrow
