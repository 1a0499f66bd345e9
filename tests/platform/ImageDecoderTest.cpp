#include "platform/ImageDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TestImages.h"

namespace furrow {
namespace {

TEST(ImageDecoder, DecodesPngAndJpegIntoRgbaRows) {
    std::string error;
    auto png = ImageDecoder::Decode(test::PngImage(3, 2), {}, error);
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    // 3 x 2 pixels at 4 bytes make 24, and index 3 is the first pixel's alpha.
    ASSERT_EQ(png->pixels.size(), 24u);
    EXPECT_EQ(png->pixels[0], 200);
    EXPECT_EQ(png->pixels[3], 255);
    auto jpeg = ImageDecoder::Decode(test::JpegImage(8, 8), {}, error);
    ASSERT_NE(jpeg, nullptr) << error;
    EXPECT_EQ(jpeg->pixels.size(), 8u * 8 * 4);
}

TEST(ImageDecoder, RefusesOtherFormatsOversizedHeadersAndBrokenData) {
    struct Case {
        std::string bytes;
        ImageLimits limits;
        const char* why;
    } cases[] = {
        {"GIF89a\x01\x00\x01\x00", {}, "not a PNG or JPEG"},
        {"BM6\x00\x00\x00", {}, "not a PNG or JPEG"},
        {"", {}, "not a PNG or JPEG"},
        {test::PngHeaderOnly(100000, 100000), {}, "image header"},  // beyond what the decoder is built for
        {test::PngHeaderOnly(3000, 10), {}, "over the limit"},
        {test::PngImage(20, 20), {16, 64, 4096}, "over the limit"},
        {test::PngImage(20, 20), {64, 64, 100}, "over the limit"},
        {test::PngHeaderOnly(16, 16), {}, "broken image"},
        {test::PngImage(16, 16).substr(0, 50), {}, "broken image"},
        {test::JpegImage(16, 16).substr(0, 60), {}, "image"},
    };
    // A 20 by 20 image breaks the limit of 16 in one row and, with 400 pixels, the limit of 100 in
    // another. A bare 16 by 16 header passes the size checks and fails on its missing data.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(c.bytes, c.limits, error), nullptr) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ImageDecoder, RefusesAJpegWhoseHuffmanTablesTheDecoderWouldReadOutsideOf) {
    const std::string jpeg = test::JpegImage(8, 8);
    const std::size_t table = jpeg.find("\xFF\xC4"), scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(scan, std::string::npos);
    // Sixteen counts of 17: 272 codes for a table of 256, which the decoder would write past.
    std::string tooMany = jpeg;
    tooMany.replace(table + 5, 16, std::string(16, '\x11'));
    // The first component's scan names DC and AC tables 2, which the file never defines.
    std::string undefined = jpeg;
    undefined[scan + 6] = '\x22';
    for (const auto& [bytes, why] : {std::pair{tooMany, "more than 256 codes"}, std::pair{undefined, "never defined"}}) {
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(bytes, {}, error), nullptr) << why;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

// Found by fuzzing: a marker in the middle of the scan leaves the decoder reading past its bits.
TEST(ImageDecoder, AJpegWhoseScanAMarkerCutsShortIsRefusedAsBroken) {
    std::ifstream file(FURROW_TEST_DIR "/platform/data/jpeg-scan-cut-short-by-a-marker.jpg", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty());
    std::string error;
    EXPECT_EQ(ImageDecoder::Decode(bytes, {}, error), nullptr);
    EXPECT_EQ(error, "broken image (Corrupt JPEG)");
}

TEST(ImageDecoder, DecodesAPngWithEmptyImageDataChunksAsWithout) {
    const std::string plain = test::PngImage(5, 3);
    std::string padded = plain;
    // After the signature and IHDR, an empty IDAT before the image's own.
    padded.insert(33, std::string("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12));
    std::string error;
    auto expected = ImageDecoder::Decode(plain, {}, error);
    auto decoded = ImageDecoder::Decode(padded, {}, error);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->pixels, expected->pixels);
}

TEST(ImageDecoder, RefusesAnImageThatAsksForMoreMemoryThanItsSizeNeeds) {
    // A PNG whose data chunk claims 1.4 GB behind a 25-byte file's worth of header.
    std::string claim = test::PngHeaderOnly(8, 8) + std::string("\x53\0\0\0IDAT\x78\x5E", 10);
    // An 8x8 header in front of the compressed rows of a 1024x1024 image: 4 MB from a few kilobytes.
    std::string inflating = test::PngImage(1024, 1024);
    inflating.replace(16, 8, std::string("\0\0\0\x08\0\0\0\x08", 8));
    for (const std::string& bytes : {claim, inflating}) {
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(bytes, {}, error), nullptr);
        EXPECT_NE(error.find("more memory than a 8x8 image needs"), std::string::npos) << error;
    }
}

TEST(ImageDecoder, DecodesImagesAtTheHouseAdsLimitWithinTheMemoryBudget) {
    const ImageLimits limits{2048, 2048, 2048 * 2048};
    for (const std::string& bytes : {test::PngImage(2048, 2048), test::JpegImage(2048, 2048), test::JpegImage(2047, 1)}) {
        std::string error;
        auto texture = ImageDecoder::Decode(bytes, limits, error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->pixels.size(), static_cast<std::size_t>(texture->width) * texture->height * 4);
    }
}

// The work limit counts scans times pixels, with at least 256 x 256 a scan: 64 full-size scans.
TEST(ImageDecoder, AProgressiveJpegOfMoreScansThanTheWorkLimitIsRefusedBeforeDecoding) {
    struct Case {
        int side, scans;
        bool decodes;
    } cases[] = {{2048, 64, true}, {2048, 65, false}, {16, 4096, true}, {16, 4097, false}, {256, 100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " wide, " + std::to_string(c.scans) + " scans");
        std::string error;
        auto texture = ImageDecoder::Decode(test::RepeatedScanJpeg(c.side, c.side, c.scans), {}, error);
        if (c.decodes) {
            ASSERT_NE(texture, nullptr) << error;
            EXPECT_EQ(texture->width, c.side);
        } else {
            EXPECT_EQ(texture, nullptr);
            const std::string size = std::to_string(c.side);
            EXPECT_EQ(error, "image of " + size + "x" + size + " in " + std::to_string(c.scans) +
                                 " scans is more decoding work than the limit");
        }
    }
}

}  // namespace
}  // namespace furrow
