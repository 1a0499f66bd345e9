#pragma once
#include <string>

#include "platform/ModelData.h"

namespace furrow {

/// Reads a glTF 2.0 binary file (.glb) into the engine's axes: glTF's right-handed axes are
/// mirrored in X, so a model's front (+Z) stays its front. Triangles only; colours come out in
/// the engine's sRGB like the scenes' colours. False with `error` (naming the file) when the file
/// cannot be read or holds data out of its buffers' range.
bool ReadModelFile(const std::string& path, ModelData& out, std::string& error);

}  // namespace furrow
