#include "platform/ImageDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

#include "platform/ImageDecodeBudget.h"
#include "platform/JpegHuffmanTables.h"
#include "platform/PngEmptyData.h"

namespace furrow {
namespace {

bool IsPng(std::string_view b) { return b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)); }
bool IsJpeg(std::string_view b) { return b.starts_with("\xFF\xD8\xFF"); }

// The most one decoder allocation may take: the compressed data twice over (it is gathered into
// one buffer that doubles as it grows), sixteen bytes a pixel of the image padded to whole JPEG
// blocks (16-bit RGBA rows with their filter bytes need eight), and a megabyte of tables.
std::size_t AllocationBudget(std::size_t fileBytes, int width, int height) {
    return 2 * fileBytes + 16 * (static_cast<std::size_t>(width) + 32) * (static_cast<std::size_t>(height) + 32) +
           (std::size_t{1} << 20);
}

}  // namespace

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::string_view bytes, const ImageLimits& limits, std::string& error) {
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return nullptr;
    }
    if (bytes.size() > INT_MAX) {
        error = "image too large";
        return nullptr;
    }
    // The decoder would copy an empty IDAT chunk into a buffer it has not yet made.
    std::string cleaned;
    if (IsPng(bytes) && DropEmptyImageData(bytes, cleaned)) bytes = cleaned;
    // Checked before the header is read: reading it builds the Huffman tables.
    if (IsJpeg(bytes))
        if (std::string fault = JpegHuffmanTableFault(bytes); !fault.empty()) {
            error = "broken image (" + fault + ")";
            return nullptr;
        }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    bool read = false;
    {
        ImageDecodeBudget budget(AllocationBudget(bytes.size(), 0, 0));
        read = stbi_info_from_memory(data, length, &width, &height, &channels);
    }
    if (!read) {
        error = std::string("unreadable image header (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > limits.maxPixels) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is over the limit";
        return nullptr;
    }
    // Pixel passes, as ImageLimits counts them.
    const std::size_t passes = IsJpeg(bytes) ? JpegScanCount(bytes) : 1;
    if (passes * std::max<std::size_t>(static_cast<std::size_t>(width) * height, 256 * 256) > limits.maxPixelPasses) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " in " + std::to_string(passes) +
                " scans is more decoding work than the limit";
        return nullptr;
    }
    ImageDecodeBudget budget(AllocationBudget(bytes.size(), width, height));
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = budget.Exceeded() ? "broken image (it asks for more memory than a " + std::to_string(width) + "x" +
                                        std::to_string(height) + " image needs)"
                                  : std::string("broken image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace furrow
