#pragma once
#include <filesystem>

#include "DataDirectory.h"

namespace furrow {

/// Thrown when another running copy of the game holds the data directory.
class DirectoryInUse : public DataDirectoryUnavailable {
public:
    explicit DirectoryInUse(const std::filesystem::path& dir);
};

/// One running copy per data directory: an advisory lock (flock) on `furrow.lock` inside it, held
/// while this lives and released by the system when the process ends, however it ends. Two
/// copies on one store would each write the keys they changed over the other's. A directory
/// where the lock file cannot be made (read-only, not a directory) is not locked: its store cannot
/// be written either.
class DirectoryLock {
public:
    /// Throws DirectoryInUse when another process holds the lock.
    explicit DirectoryLock(const std::filesystem::path& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    static constexpr const char* kFileName = "furrow.lock";

private:
    int fd_ = -1;
};

}  // namespace furrow
