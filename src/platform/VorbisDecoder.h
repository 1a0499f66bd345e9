#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ClipSamples.h"

namespace furrow {

/// An Ogg Vorbis file's sound (one or two channels); nothing, with the reason in `why`, when it
/// does not decode.
std::optional<ClipSamples> DecodeVorbis(std::string_view bytes, std::string& why);

}  // namespace furrow
