#include "platform/PngEmptyData.h"

#include <string>

#include <gtest/gtest.h>

namespace furrow {
namespace {

std::string Chunk(const std::string& type, const std::string& data) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((data.size() >> shift) & 0xFF);
    return out + type + data + "CRC!";
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
const std::string kHeader = Chunk("IHDR", std::string(13, '\x01'));
const std::string kData = Chunk("IDAT", "pixels"), kEmpty = Chunk("IDAT", ""), kEnd = Chunk("IEND", "");

TEST(PngEmptyData, DropsEveryEmptyImageDataChunkAfterTheFirstChunkAndNothingElse) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;  // empty: nothing dropped
    } cases[] = {
        {"none empty", kSignature + kHeader + kData + kEnd, ""},
        {"empty ones around the data", kSignature + kHeader + kEmpty + kData + kEmpty + kEnd, kSignature + kHeader + kData + kEnd},
        {"the last one's CRC cut short", kSignature + kHeader + kEmpty + kEmpty.substr(0, 9), kSignature + kHeader},
        {"an empty first chunk is kept", kSignature + kEmpty + kHeader + kData, ""},
        {"nothing after a chunk that runs past the end", kSignature + kHeader + Chunk("tEXt", "x").substr(0, 10) + kEmpty, ""},
        {"other empty chunks stay", kSignature + kHeader + Chunk("tEXt", "") + kData + kEnd, ""},
    };
    for (const Case& c : cases) {
        std::string cleaned = "untouched";
        EXPECT_EQ(DropEmptyImageData(c.bytes, cleaned), !c.expected.empty()) << c.name;
        EXPECT_EQ(cleaned, c.expected.empty() ? "untouched" : c.expected) << c.name;
    }
}

}  // namespace
}  // namespace furrow
