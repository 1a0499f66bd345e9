#include "platform/WavFile.h"

#include <cstring>

namespace furrow {
namespace {
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

float SampleAt(std::string_view b, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t raw = Le(b, at, 4);
        float f;
        std::memcpy(&f, &raw, 4);
        return f;
    }
    switch (bits) {
        case 8: return (static_cast<unsigned char>(b[at]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(Le(b, at, 2)) / 32768.0f;
        default: return static_cast<std::int32_t>(Le(b, at, 3) << 8) / 2147483648.0f;  // 24
    }
}

void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

std::optional<ClipSamples> DecodeWav(std::string_view b, std::string& why) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        why = "not a RIFF WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        std::size_t size = Le(b, at + 4, 4), body = at + 8;
        if (size > b.size() - body) size = b.size() - body;  // a cut file: what is there plays
        if (id == "fmt " && size >= 16) {
            format = Le(b, body, 2);
            channels = Le(b, body + 2, 2);
            rate = Le(b, body + 4, 4);
            bits = Le(b, body + 14, 2);
            if (format == 0xFFFE && size >= 26) format = Le(b, body + 24, 2);  // extensible
        } else if (id == "data") {
            bool isFloat = format == 3 && bits == 32;
            if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24)) && !isFloat) {
                why = "unsupported sample format " + std::to_string(format) + " of " + std::to_string(bits) + " bits";
                return std::nullopt;
            }
            if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
                why = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
                return std::nullopt;
            }
            ClipSamples clip;
            clip.channels = channels;
            clip.sampleRate = rate;
            std::size_t width = bits / 8, count = size / width;
            clip.data.resize(count - count % channels);
            for (std::size_t i = 0; i < clip.data.size(); ++i) clip.data[i] = SampleAt(b, body + i * width, bits, isFloat);
            return clip;
        }
        at = body + size + (size & 1);
    }
    why = format ? "no data chunk" : "no fmt chunk before the data";
    return std::nullopt;
}

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : out_(file, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate), channels_(channels) {
    if (out_) WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(std::span<const std::int16_t> samples) {
    if (!out_.is_open()) return;
    for (std::int16_t s : samples) PutLe(out_, static_cast<std::uint16_t>(s), 2);
    dataBytes_ += samples.size() * 2;
}

void WavWriter::Close() {
    if (!out_.is_open()) return;
    out_.seekp(0);
    WriteHeader();
    out_.close();
}

void WavWriter::WriteHeader() {
    auto data = static_cast<std::uint32_t>(dataBytes_);
    out_.write("RIFF", 4);
    PutLe(out_, 36 + data, 4);
    out_.write("WAVEfmt ", 8);
    PutLe(out_, 16, 4);
    PutLe(out_, 1, 2);
    PutLe(out_, channels_, 2);
    PutLe(out_, sampleRate_, 4);
    PutLe(out_, sampleRate_ * channels_ * 2, 4);
    PutLe(out_, channels_ * 2, 2);
    PutLe(out_, 16, 2);
    out_.write("data", 4);
    PutLe(out_, data, 4);
}

}  // namespace furrow
