#pragma once

// What a player must see, read from a drawn frame's pixels.

#include <cmath>
#include <set>

#include "desktop/FramePixels.h"
#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace furrow {

/// Whether a pixel is `color` within `tolerance` (0..255) on each channel.
inline bool Near(const std::uint8_t* px, Color color, int tolerance = 6) {
    const float c[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(px[i] - static_cast<int>(std::lround(c[i] * 255))) > tolerance) return false;
    return true;
}

/// The pixel at a screen point (y up).
inline const std::uint8_t* PixelAt(const desktop::FramePixels& frame, Vector2 at) {
    return frame.At(static_cast<int>(at.x), frame.height - 1 - static_cast<int>(at.y));
}

/// Calls fn for every pixel inside a screen rectangle (y up), clipped to the frame.
template <class F>
void ForEachPixel(const desktop::FramePixels& frame, const Rect& r, F fn) {
    int x0 = std::max(0, static_cast<int>(std::ceil(r.x))), x1 = std::min(frame.width, static_cast<int>(r.x + r.width));
    int y0 = std::max(0, static_cast<int>(std::ceil(r.y))), y1 = std::min(frame.height, static_cast<int>(r.y + r.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) fn(frame.At(x, frame.height - 1 - y));
}

/// The share of a rectangle's pixels that are `color`.
inline double ShareOf(const desktop::FramePixels& frame, const Rect& r, Color color) {
    long long all = 0, hits = 0;
    ForEachPixel(frame, r, [&](const std::uint8_t* px) {
        ++all;
        hits += Near(px, color);
    });
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

/// How many of a rectangle's pixels are close to `color`: glyphs are anti-aliased, so their
/// cores match and their edges blend.
inline long long CountOf(const desktop::FramePixels& frame, const Rect& r, Color color, int tolerance = 40) {
    long long hits = 0;
    ForEachPixel(frame, r, [&](const std::uint8_t* px) { hits += Near(px, color, tolerance); });
    return hits;
}

/// How many pixels of a rectangle differ between two frames of the same size.
inline long long CountChanged(const desktop::FramePixels& a, const desktop::FramePixels& b, const Rect& r) {
    long long changed = 0;
    ForEachPixel(a, r, [&](const std::uint8_t* px) {
        const std::uint8_t* other = &b.rgba[static_cast<std::size_t>(px - a.rgba.data())];
        changed += px[0] != other[0] || px[1] != other[1] || px[2] != other[2];
    });
    return changed;
}

/// The number of distinct colours: a blank frame has one.
inline std::size_t DistinctColours(const desktop::FramePixels& frame) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        seen.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    return seen.size();
}

/// The pixels of two frames of one size that differ on any colour channel.
inline long long ChangedPixels(const desktop::FramePixels& a, const desktop::FramePixels& b) {
    long long changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        changed += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return changed;
}

}  // namespace furrow
