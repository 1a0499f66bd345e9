#include "platform/JpegHuffmanCheck.h"

#include <string>

#include <gtest/gtest.h>

#include "support/TestImages.h"

namespace furrow {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// A segment: marker, big-endian length (counting itself), payload.
std::string Segment(int marker, const std::string& payload) {
    const std::size_t length = payload.size() + 2;
    return Bytes({0xFF, marker, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)}) + payload;
}

// One Huffman table: class and number, then sixteen counts with `codes` spread over them, then the symbols.
std::string Table(int codes) {
    std::string table(1, '\x10');
    for (int i = 0; i < 16; ++i) table += static_cast<char>(codes / 16 + (i < codes % 16 ? 1 : 0));
    return table + std::string(static_cast<std::size_t>(codes), '\x01');
}

const std::string kSoi = Bytes({0xFF, 0xD8}), kEoi = Bytes({0xFF, 0xD9});
const std::string kScan = Segment(0xDA, Bytes({1, 1, 0, 0, 63, 0}));
// Entropy-coded bytes with a stuffed 0xFF, a restart marker and fill bytes before the next marker.
const std::string kEntropy = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF});

TEST(JpegHuffmanCheck, RefusesATableOfMoreThan256CodesWhereverTheDecoderWouldReadIt) {
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"the encoder's own image", test::JpegImage(16, 16), true},
        {"256 codes", kSoi + Segment(0xC4, Table(256)) + kEoi, true},
        {"257 codes", kSoi + Segment(0xC4, Table(257)) + kEoi, false},
        {"the second table of a segment", kSoi + Segment(0xC4, Table(12) + Table(300)) + kEoi, false},
        {"after fill bytes and stray bytes", kSoi + Bytes({0x00, 0xFF, 0xFF}) + Segment(0xC4, Table(400)).substr(1), false},
        {"after a scan's entropy-coded data", kSoi + kScan + kEntropy + Segment(0xC4, Table(4000)).substr(1), false},
        {"symbols cut short by the end of the file", kSoi + Segment(0xC4, Table(300)).substr(0, 30), false},
        {"marker bytes inside another segment are data", kSoi + Segment(0xE1, Segment(0xC4, Table(300))) + kEoi, true},
        {"nothing after the end of the image is read", kSoi + kEoi + Segment(0xC4, Table(300)), true},
    };
    for (const Case& c : cases) EXPECT_EQ(JpegHuffmanTablesFit(c.bytes), c.fits) << c.name;
}

}  // namespace
}  // namespace furrow
