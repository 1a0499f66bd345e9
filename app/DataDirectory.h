#pragma once
#include <filesystem>
#include <optional>

namespace furrow {

/// An XDG base directory: $variable when it holds an absolute path (a relative one is ignored, as
/// the XDG rules say), else $HOME/underHome when HOME is absolute; nothing when neither is.
std::optional<std::filesystem::path> XdgDirectory(const char* variable, const char* underHome);

/// Where a normal run keeps its store, analytics, crash reports and screenshots:
/// $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
std::optional<std::filesystem::path> DefaultDataDirectory();

/// Where the window's own settings belong (size, place, fullscreen): $XDG_CONFIG_HOME/furrow,
/// else ~/.config/furrow.
std::optional<std::filesystem::path> DefaultConfigDirectory();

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
