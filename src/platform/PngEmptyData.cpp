#include "platform/PngEmptyData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace furrow {
namespace {

constexpr std::size_t kSignatureBytes = 8;
// Length and type before a chunk's data, its CRC after.
constexpr std::size_t kChunkHeadBytes = 8, kChunkCrcBytes = 4;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool DropEmptyImageData(std::string_view bytes, std::string& cleaned) {
    std::string kept;
    bool dropped = false;
    std::size_t at = kSignatureBytes, copiedTo = 0;
    for (bool first = true; at + kChunkHeadBytes <= bytes.size(); first = false) {
        const std::uint64_t length = BigEndian(bytes, at);
        const std::size_t size = kChunkHeadBytes + kChunkCrcBytes;
        if (length > bytes.size() - at - kChunkHeadBytes) break;
        if (length == 0 && !first && bytes.substr(at + 4, 4) == "IDAT") {
            kept.append(bytes.substr(copiedTo, at - copiedTo));
            copiedTo = std::min(bytes.size(), at + size);
            dropped = true;
        }
        at += size + length;
    }
    if (!dropped) return false;
    if (copiedTo < bytes.size()) kept.append(bytes.substr(copiedTo));
    cleaned = std::move(kept);
    return true;
}

}  // namespace furrow
