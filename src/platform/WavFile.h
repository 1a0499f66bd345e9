#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ClipSamples.h"

namespace furrow {

/// A RIFF WAVE file's sound: PCM of 8, 16 or 24 bits or 32-bit float, one or two channels. On a
/// file it cannot read returns nothing and says why in `why`.
std::optional<ClipSamples> DecodeWav(std::string_view bytes, std::string& why);

/// Writes 16-bit PCM WAV as it is handed samples; the header's sizes are set on Close (and on
/// destruction), so a run cut short still leaves a file that plays up to where it stopped.
class WavWriter {
public:
    WavWriter(const std::filesystem::path& file, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// False when the file could not be created.
    bool ok() const { return out_.good(); }
    /// Appends interleaved samples.
    void Write(std::span<const std::int16_t> samples);
    void Close();

private:
    void WriteHeader();
    std::ofstream out_;
    int sampleRate_;
    int channels_;
    std::uint64_t dataBytes_ = 0;
};

}  // namespace furrow
