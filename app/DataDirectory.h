#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>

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

/// Why a run cannot have its data directory (another copy holds it, no temporary one can be
/// made), in one line; the run ends with status 1.
class DataDirectoryUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fresh directory under $TMPDIR (unset or empty: /tmp), removed with everything in it when
/// this goes away; scenario runs without --data-dir use one so no run sees another's store.
class TemporaryDirectory {
public:
    /// Throws DataDirectoryUnavailable when TMPDIR names no directory or none can be made in it.
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace furrow
