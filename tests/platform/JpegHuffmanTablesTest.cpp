#include "platform/JpegHuffmanTables.h"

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

// One Huffman table (`which`: class, 0 DC or 1 AC, and number), its sixteen counts spreading
// `codes`, then the symbols.
std::string Table(int codes, int which = 0x10) {
    std::string table(1, static_cast<char>(which));
    for (int i = 0; i < 16; ++i) table += static_cast<char>(codes / 16 + (i < codes % 16 ? 1 : 0));
    return table + std::string(static_cast<std::size_t>(codes), '\x01');
}

// A scan of one component using DC and AC table `tables` (high and low nibble).
std::string Scan(int tables, int spectralStart = 0, int spectralEnd = 63, int successive = 0) {
    return Segment(0xDA, Bytes({1, 1, tables, spectralStart, spectralEnd, successive}));
}

const std::string kSoi = Bytes({0xFF, 0xD8}), kEoi = Bytes({0xFF, 0xD9});
const std::string kBaseline = Segment(0xC0, std::string(9, '\x01')), kProgressive = Segment(0xC2, std::string(9, '\x01'));
const std::string kTables0 = Segment(0xC4, Table(12, 0x00) + Table(12, 0x10));
// Entropy-coded bytes with a stuffed 0xFF, a restart marker and fill bytes before the next marker.
const std::string kEntropy = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF});

TEST(JpegHuffmanTables, FindsTablesOfMoreThan256CodesAndScansOfUndefinedTablesWhereverTheDecoderReads) {
    const std::string tooMany = "more than 256 codes", undefined = "never defined";
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;  // a part of it; empty: none
    } cases[] = {
        {"the encoder's own image", test::JpegImage(16, 16), ""},
        {"256 codes", kSoi + Segment(0xC4, Table(256)) + kEoi, ""},
        {"257 codes", kSoi + Segment(0xC4, Table(257)) + kEoi, tooMany},
        {"the second table of a segment", kSoi + Segment(0xC4, Table(12) + Table(300)) + kEoi, tooMany},
        {"after fill bytes and stray bytes", kSoi + Bytes({0x00, 0xFF, 0xFF}) + Segment(0xC4, Table(400)).substr(1), tooMany},
        {"after a scan's entropy-coded data", kSoi + kBaseline + kTables0 + Scan(0x00) + kEntropy + Segment(0xC4, Table(4000)).substr(1),
         tooMany},
        {"symbols cut short by the end of the file", kSoi + Segment(0xC4, Table(300)).substr(0, 30), tooMany},
        {"marker bytes inside another segment are data", kSoi + Segment(0xE1, Segment(0xC4, Table(300))) + kEoi, ""},
        {"nothing after the end of the image is read", kSoi + kEoi + Segment(0xC4, Table(300)), ""},
        {"a baseline scan with both its tables", kSoi + kBaseline + kTables0 + Scan(0x00) + kEntropy + kEoi, ""},
        {"a baseline scan without its DC table", kSoi + kBaseline + Segment(0xC4, Table(12, 0x10)) + Scan(0x00) + kEoi, undefined},
        {"a baseline scan naming tables 1", kSoi + kBaseline + kTables0 + Scan(0x11) + kEoi, undefined},
        {"tables defined after the scan", kSoi + kBaseline + Scan(0x00) + kEntropy + kTables0 + kEoi, undefined},
        {"a progressive DC refinement reads no table", kSoi + kProgressive + Scan(0x33, 0, 0, 0x10) + kEoi, ""},
        {"a progressive first DC scan reads its DC table", kSoi + kProgressive + Scan(0x33, 0, 0, 0) + kEoi, undefined},
        {"a progressive AC scan reads only its AC table",
         kSoi + kProgressive + Segment(0xC4, Table(12, 0x12)) + Scan(0x32, 1, 5, 0) + kEoi, ""},
        {"a progressive AC scan without it", kSoi + kProgressive + Segment(0xC4, Table(12, 0x02)) + Scan(0x22, 1, 5, 0) + kEoi,
         undefined},
    };
    for (const Case& c : cases) {
        const std::string fault = JpegHuffmanTableFault(c.bytes);
        if (c.fault.empty()) EXPECT_EQ(fault, "") << c.name;
        else EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}

}  // namespace
}  // namespace furrow
