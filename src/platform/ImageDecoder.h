#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Assets.h"

namespace furrow {

/// What a downloaded image may cost before it is decoded.
struct ImageLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
    std::size_t maxPixels = 2048 * 2048;
    /// The most decoding work, counted in pixel passes: a JPEG's scans times its pixels (at
    /// least 256 x 256 a scan, its fixed cost), a PNG's pixels once. An ordinary progressive file
    /// has about ten scans; one that repeats a cheap scan thousands of times costs a millisecond
    /// a scan at full size and is refused before it is decoded.
    std::size_t maxPixelPasses = 64 * std::size_t{2048 * 2048};
};

/// Turns untrusted PNG or JPEG bytes into a texture. The format is read from the bytes' signature
/// and the size from the header, both before any pixel is decoded.
class ImageDecoder {
public:
    /// The decoded RGBA texture, or nullptr with `error` saying why.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, const ImageLimits& limits, std::string& error);
};

}  // namespace furrow
