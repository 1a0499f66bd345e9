#include "platform/Limiter.h"

#include <algorithm>
#include <cmath>

namespace furrow {

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : recovery_(1 - std::exp(-1.0f / (releaseSeconds * sampleRate))) {}

void Limiter::Process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        float peak = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
        gain_ += (1 - gain_) * recovery_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        stereo[i] *= gain_;
        stereo[i + 1] *= gain_;
    }
}

}  // namespace furrow
