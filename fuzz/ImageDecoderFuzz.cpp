// Downloaded image bytes of any shape through the decoder with the limits the house ads use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const furrow::ImageLimits& limits = furrow::CPManager::kImageLimits;
    std::string error;
    auto texture = furrow::ImageDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size), limits, error);
    if (!texture) {
        if (error.empty()) __builtin_trap();  // a refused image always says why
        return 0;
    }
    // A decoded image keeps to the limits and holds exactly its RGBA pixels.
    if (texture->width <= 0 || texture->height <= 0 || texture->width > limits.maxWidth ||
        texture->height > limits.maxHeight ||
        texture->pixels.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
        __builtin_trap();
    return 0;
}
