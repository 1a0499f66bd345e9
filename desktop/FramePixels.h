#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace furrow::desktop {

/// A drawn frame read back: RGBA bytes, rows from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at column x, row y counted from the top.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// The frame at half its width and height, each pixel the mean of the four it covers.
FramePixels Halved(const FramePixels& frame);

/// Writes the frame as a PNG file, whole or not at all; false when it cannot be written in full
/// (no room, no permission).
bool WritePng(const std::filesystem::path& file, const FramePixels& frame);

}  // namespace furrow::desktop
