// The one compilation of the Vorbis decoder, from memory only: clip files are read whole first.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <memory>

#include "platform/VorbisDecoder.h"

namespace furrow {

std::optional<ClipSamples> DecodeVorbis(std::string_view bytes, std::string& why) {
    int channels = 0, rate = 0;
    short* raw = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &raw);
    std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) {
        why = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        why = std::to_string(channels) + " channels";
        return std::nullopt;
    }
    ClipSamples clip;
    clip.channels = channels;
    clip.sampleRate = rate;
    clip.data.resize(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < clip.data.size(); ++i) clip.data[i] = raw[i] / 32768.0f;
    return clip;
}

}  // namespace furrow
