#include "support/TestImages.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace furrow::test {
namespace {

// The encoder may deliver one picture in several pieces, so each call appends to the string passed
// as context.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<unsigned char> Pixels(int width, int height) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 200;
        pixels[i + 1] = 120;
        pixels[i + 2] = 40;
        pixels[i + 3] = 255;
    }
    return pixels;
}

void BigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

std::string PngImage(int width, int height) {
    std::string out;
    auto pixels = Pixels(width, height);
    stbi_write_png_to_func(Append, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::string JpegImage(int width, int height) {
    std::string out;
    auto pixels = Pixels(width, height);
    stbi_write_jpg_to_func(Append, &out, width, height, 4, pixels.data(), 90);
    return out;
}

std::string RepeatedScanJpeg(int width, int height, int scans) {
    std::string jpeg = JpegImage(width, height);
    jpeg[jpeg.find("\xFF\xC0") + 1] = '\xC2';  // the frame becomes progressive
    jpeg.erase(jpeg.find("\xFF\xDA"));         // its baseline scan and the end go
    // Three components (ids 1 to 3, no tables needed), spectral 0 to 0, successive bits 1 and 0.
    const std::string scan("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x10", 14);
    for (int i = 0; i < scans; ++i) jpeg += scan;
    return jpeg + "\xFF\xD9";
}

std::string PngHeaderOnly(int width, int height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    // The length of the IHDR data: 4 bytes of width, 4 of height and the 5 below.
    BigEndian(out, 13);
    out += "IHDR";
    BigEndian(out, static_cast<std::uint32_t>(width));
    BigEndian(out, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    out += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    BigEndian(out, 0);                               // the decoder does not check this CRC
    return out;
}

}  // namespace furrow::test
