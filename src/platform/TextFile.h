#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace furrow {

/// The whole of the regular file `file` when it holds at most maxBytes; otherwise nullopt, with
/// `why` saying what stood in the way ("no such file", "a directory, not a file", "larger than
/// the limit of N bytes", ...). Only a regular file is read: a FIFO or a device named by mistake
/// never blocks the caller.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& why);

}  // namespace furrow
