#include "DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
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
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary directory in " + pattern);
    path_ = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace furrow
