#include "desktop/FramePixels.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

// Our own copy of the encoder, kept to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace furrow::desktop {
namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Every byte written and the file closed without an error (a full device fails at either).
bool WriteAll(const std::filesystem::path& file, const std::string& bytes, int flags) {
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else ok = n < 0 && errno == EINTR;
    }
    return close(fd) == 0 && ok;
}

}  // namespace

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
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4))
        return false;
    std::error_code ec;
    // A device or pipe named on purpose is written as it is.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) return WriteAll(file, png, 0);
    // A file is written whole beside its place and renamed into it, or not at all: a truncated
    // picture would take the room the next save needs.
    std::filesystem::path partial = file;
    partial += ".partial";
    if (WriteAll(partial, png, O_CREAT | O_TRUNC) && std::rename(partial.c_str(), file.c_str()) == 0) return true;
    std::filesystem::remove(partial, ec);
    return false;
}

}  // namespace furrow::desktop
