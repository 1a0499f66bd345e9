#pragma once
#include <filesystem>
#include <string>

namespace furrow {

/// Where the game's scenes and assets are when no --content names them: beside `executable` as
/// installed (its directory, then FURROW_INSTALLED_CONTENT, e.g. ../share/furrow/content), else,
/// for an executable inside the build tree, the source tree's content. Empty when neither holds
/// a scenes directory.
std::filesystem::path FindContentDirectory(const std::filesystem::path& executable);

/// FindContentDirectory for this process's own executable.
std::filesystem::path DefaultContentDirectory();

/// The one line that says no content was found, and where the installed game looks for it.
std::string NoContentError();

}  // namespace furrow
