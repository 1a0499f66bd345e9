#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace furrow {
namespace {

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TooLarge(std::uintmax_t maxBytes) { return "larger than the limit of " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& why) {
    // Opened without blocking, then checked on the open descriptor: the name cannot turn into a
    // FIFO between the check and the read.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        why = "a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        why = TooLarge(maxBytes);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {  // it grew while being read
            why = TooLarge(maxBytes);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace furrow
