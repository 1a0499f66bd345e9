#include "DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace furrow {

DirectoryInUse::DirectoryInUse(const std::filesystem::path& dir)
    : DataDirectoryUnavailable("the data directory " + dir.string() + " is in use by another running Furrow") {}

DirectoryLock::DirectoryLock(const std::filesystem::path& dir) {
    // Close-on-exec: a browser started from the game must not keep the lock after it quits.
    fd_ = open((dir / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int locked;
    while ((locked = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) return;
    const bool held = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
    if (held) throw DirectoryInUse(dir);
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace furrow
