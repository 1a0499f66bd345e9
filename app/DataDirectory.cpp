/*
 * Picks the directory for lasting files from the environment, and makes and removes a throwaway
 * one.
 */
#include "DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace furrow {

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "furrow";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "furrow";
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary directory in " + pattern);
    path_ = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace furrow
