#include "ContentDirectory.h"

#include <system_error>

namespace furrow {
namespace {
namespace fs = std::filesystem;

bool HoldsContent(const fs::path& dir) {
    std::error_code ignored;
    return fs::is_directory(dir / "scenes", ignored);
}

bool Inside(const fs::path& file, const fs::path& dir) {
    const fs::path relative = file.lexically_relative(dir);
    return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

fs::path FindContentDirectory(const fs::path& executable) {
    std::error_code ignored;
    const fs::path exe = fs::weakly_canonical(executable, ignored);
    const fs::path installed = (exe.parent_path() / FURROW_INSTALLED_CONTENT).lexically_normal();
    if (HoldsContent(installed)) return installed;
    // Only the build tree's own executables may reach into the source tree: an installed copy
    // that lost its content says so instead of quietly playing the developer's files.
    const fs::path buildTree = fs::weakly_canonical(FURROW_BUILD_TREE, ignored);
    if (Inside(exe, buildTree) && HoldsContent(FURROW_SOURCE_CONTENT_DIR)) return FURROW_SOURCE_CONTENT_DIR;
    return {};
}

std::string NoContentError() {
    return "no game content beside the executable (" FURROW_INSTALLED_CONTENT
           " from its directory); give --content DIR";
}

fs::path DefaultContentDirectory() {
    std::error_code ignored;
    return FindContentDirectory(fs::read_symlink("/proc/self/exe", ignored));
}

}  // namespace furrow
