#include "desktop/FramePixels.h"

// Our own copy of the encoder, kept to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace furrow::desktop {

FramePixels Halved(const FramePixels& frame) {
    FramePixels half{frame.width / 2, frame.height / 2, {}};
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = frame.At(2 * x, 2 * y)[c] + frame.At(2 * x + 1, 2 * y)[c] +
                                frame.At(2 * x, 2 * y + 1)[c] + frame.At(2 * x + 1, 2 * y + 1)[c];
                half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] = static_cast<std::uint8_t>(
                    (sum + 2) / 4);
            }
    return half;
}

bool WritePng(const std::filesystem::path& file, const FramePixels& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    return stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) != 0;
}

}  // namespace furrow::desktop
