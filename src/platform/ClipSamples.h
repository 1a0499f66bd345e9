#pragma once
#include <cstddef>
#include <vector>

namespace furrow {

/// A clip's decoded sound: samples in -1..1, interleaved by channel (one or two), at its own rate.
struct ClipSamples {
    int channels = 1;
    int sampleRate = 48000;
    std::vector<float> data;

    std::size_t frames() const { return channels > 0 ? data.size() / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

}  // namespace furrow
