/*
 * Computes where UI elements land on the screen by walking down from the canvas. ForCanvas makes
 * the root, each Child call derives an element's placement from its parent's, and screenRect
 * converts the result to pixels. Parents must be placed before their children, as position and
 * scale accumulate.
 */
#include "platform/UiPlacement.h"

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"

namespace furrow {
namespace {
Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiPlacement UiPlacement::ForCanvas(Vector2 screen, float scaleFactor) {
    UiPlacement canvas;
    canvas.scale_ = {scaleFactor, scaleFactor};
    // The canvas size is in units: 1920 pixels at a factor of 2 make 960. The factor must not be
    // zero.
    canvas.local_ = {0, 0, screen.x / scaleFactor, screen.y / scaleFactor};
    return canvas;
}

UiPlacement UiPlacement::Child(const GameObject& object) const {
    static const RectTransform defaults;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &defaults;
    const Transform& t = object.transform();

    Vector2 parentMin{local_.x, local_.y};
    Vector2 parentSize{local_.width, local_.height};
    Vector2 anchorMin = parentMin + Times(rect->anchorMin, parentSize);
    Vector2 anchorSpan = Times(rect->anchorMax - rect->anchorMin, parentSize);
    // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 780; equal
    // anchors leave sizeDelta alone as the size.
    Vector2 size = anchorSpan + rect->sizeDelta;
    Vector2 pivotInParent = anchorMin + Times(anchorSpan, rect->pivot) + ToVector2(t.localPosition);

    UiPlacement child;
    child.pivot_ = pivot_ + Times(scale_, pivotInParent);
    child.scale_ = Times(scale_, ToVector2(t.localScale));
    Vector2 corner = -Times(size, rect->pivot);
    child.local_ = {corner.x, corner.y, size.x, size.y};
    return child;
}

Rect UiPlacement::screenRect() const {
    // A negative scale mirrors the element; the rectangle still runs from its lower-left corner.
    Vector2 a = pivot_ + Times(scale_, {local_.x, local_.y});
    Vector2 b = pivot_ + Times(scale_, {local_.x + local_.width, local_.y + local_.height});
    float x = Mathf::Min(a.x, b.x), y = Mathf::Min(a.y, b.y);
    return {x, y, Mathf::Max(a.x, b.x) - x, Mathf::Max(a.y, b.y) - y};
}

}  // namespace furrow
