#pragma once
#include <filesystem>

namespace furrow {

/// Where a normal run keeps its files: $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
std::filesystem::path DefaultDataDirectory();

/// A fresh directory under the system's temporary directory, removed with everything in it when
/// this goes away; scenario runs without --data-dir use one so no run sees another's store.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace furrow
