#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/ClipSamples.h"
#include "platform/Limiter.h"
#include "platform/Vector3.h"

namespace furrow {

/// The mixer's three volume groups.
enum class AudioGroup { Effects, Ambience, Music };

/// How one voice plays.
struct VoiceParams {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    /// Playback speed: 2 is an octave up and half as long.
    float pitch = 1;
    bool loop = false;
    /// A world sound: panned and attenuated by its distance from the listener; otherwise heard
    /// at the centre at its own volume.
    bool placed = false;
    Vector3 position = Vector3::zero();
};

/// Sums the voices that play into 48 kHz stereo on game time: Advance mixes exactly the frames
/// owed up to a moment of the engine's clock, so the same frames give the same samples on every
/// run. Clips of any rate are resampled (linear), by pitch too; each group has its own volume, and
/// a limiter keeps the sum from clipping. The mixed frames go to the sinks (a WAV file, the sound
/// device); without a sink voices only move on.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    /// Placed voices are at full level within kNearDistance metres and silent from kFarDistance.
    static constexpr float kNearDistance = 4;
    static constexpr float kFarDistance = 70;

    using VoiceId = std::uint32_t;  // 0: no voice
    using Sink = std::function<void(std::span<const std::int16_t>)>;

    Mixer();

    /// Starts a voice at the clip's first sample; 0 (and nothing plays) without samples.
    VoiceId Play(std::shared_ptr<const ClipSamples> clip, const VoiceParams& params);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetPosition(VoiceId voice, Vector3 position);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void SetGroupVolume(AudioGroup group, float volume) { groups_[Index(group)] = volume; }
    float groupVolume(AudioGroup group) const { return groups_[Index(group)]; }
    /// A passing lowering of a group on top of its volume (the pause panel's music); 1 undoes it.
    void SetDucked(AudioGroup group, float level) { ducks_[Index(group)] = level; }
    /// Silences the output without stopping anything (focus loss, the mute setting).
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    /// Where placed voices are heard from: the listener's position and its right-hand direction.
    void SetListener(Vector3 position, Vector3 right);

    /// Adds a sink; the number given back removes it.
    int AddSink(Sink sink);
    void RemoveSink(int sink);
    bool hasSinks() const { return !sinks_.empty(); }
    /// Mixes the frames from the last Advance up to `seconds` of clock time and hands them to
    /// the sinks.
    void Advance(double seconds);
    /// Mixes the next out.size() / 2 frames into `out` (interleaved stereo), moving every voice on.
    void Mix(std::span<std::int16_t> out);
    /// Frames mixed since the start.
    std::int64_t framesMixed() const { return framesMixed_; }

    /// The left and right gains of a placed voice at `position` (before its own volume).
    std::array<float, 2> Placement(Vector3 position) const;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const ClipSamples> clip;
        VoiceParams params;
        double cursor = 0;  // in the clip's frames
    };
    static int Index(AudioGroup g) { return static_cast<int>(g); }
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    /// Adds the voice's next frames into the sum; false once it has ended.
    bool MixVoice(Voice& v, std::span<float> sum);
    void Skip(std::int64_t frames);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::array<float, 3> groups_{1, 1, 1};
    std::array<float, 3> ducks_{1, 1, 1};
    bool muted_ = false;
    Vector3 listener_, listenerRight_ = Vector3::right();
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
    std::vector<float> sum_;
    std::vector<std::int16_t> block_;
    Limiter limiter_;
    std::int64_t framesMixed_ = 0;
};

}  // namespace furrow
