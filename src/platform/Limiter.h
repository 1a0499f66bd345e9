#pragma once
#include <span>

namespace furrow {

/// Keeps a stereo sum under its ceiling: the gain drops at once to what the loudest sample needs
/// and recovers over `releaseSeconds`, so a burst of voices is turned down rather than clipped.
class Limiter {
public:
    static constexpr float kCeiling = 0.89f;  // about -1 dBFS

    Limiter(int sampleRate, float releaseSeconds = 0.15f);
    /// Scales interleaved stereo frames in place; afterwards no sample exceeds kCeiling.
    void Process(std::span<float> stereo);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
    float recovery_;  // share of the way back to 1 per frame
};

}  // namespace furrow
