#include "DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace furrow {

std::optional<std::filesystem::path> XdgDirectory(const char* variable, const char* underHome) {
    auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);
        if (!value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
        return std::filesystem::path(value);
    };
    if (auto xdg = absolute(variable)) return xdg;
    if (auto home = absolute("HOME")) return *home / underHome;
    return std::nullopt;
}

std::optional<std::filesystem::path> DefaultDataDirectory() {
    auto base = XdgDirectory("XDG_DATA_HOME", ".local/share");
    return base ? std::optional(*base / "furrow") : std::nullopt;
}

std::optional<std::filesystem::path> DefaultConfigDirectory() {
    auto base = XdgDirectory("XDG_CONFIG_HOME", ".config");
    return base ? std::optional(*base / "furrow") : std::nullopt;
}

TemporaryDirectory::TemporaryDirectory() {
    const char* variable = std::getenv("TMPDIR");
    const std::filesystem::path base = variable && *variable ? variable : "/tmp";
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec))
        throw DataDirectoryUnavailable("the temporary directory " + base.string() + " is not a directory" +
                                       (variable && *variable ? " (set TMPDIR to one, or give --data-dir DIR)" : ""));
    std::string pattern = (base / "furrow-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw DataDirectoryUnavailable("cannot make a temporary directory in " + base.string() + ": " +
                                       std::error_code(errno, std::generic_category()).message());
    path_ = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace furrow
