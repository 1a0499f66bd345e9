#include "desktop/FramePixels.h"

// Our own copy of the encoder, kept to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace furrow::desktop {

bool WritePng(const std::filesystem::path& file, const FramePixels& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    return stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) != 0;
}

}  // namespace furrow::desktop
