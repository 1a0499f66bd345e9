#pragma once
#include <filesystem>
#include <memory>

#include "platform/ClipSamples.h"

namespace furrow {

/// The sound of a clip file (.wav or .ogg), decoded once per process and shared by every catalog
/// that names it. A file that cannot be read or decoded logs one error line naming it and why,
/// and gives nullptr: that clip stays silent, the others play.
std::shared_ptr<const ClipSamples> LoadClipFile(const std::filesystem::path& file);

}  // namespace furrow
