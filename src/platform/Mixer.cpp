#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kPanWidth = 0.8f;  // a sound to one side still reaches the other ear a little

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Mixer::Mixer() : limiter_(kSampleRate) {}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const ClipSamples> clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return 0;
    VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), params});
    return id;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const { return const_cast<Mixer*>(this)->Find(voice); }

void Mixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(VoiceId voice) const { return voice && Find(voice); }

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->params.volume = volume;
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->params.pitch = pitch;
}

void Mixer::SetPosition(VoiceId voice, Vector3 position) {
    if (Voice* v = Find(voice)) v->params.position = position;
}

int Mixer::AddSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    return nextSink_++;
}

void Mixer::RemoveSink(int sink) {
    std::erase_if(sinks_, [sink](const auto& s) { return s.first == sink; });
}

void Mixer::SetListener(Vector3 position, Vector3 right) {
    listener_ = position;
    listenerRight_ = right.normalized();
}

std::array<float, 2> Mixer::Placement(Vector3 position) const {
    Vector3 offset = position - listener_;
    float distance = offset.magnitude();
    float level = kNearDistance / std::max(kNearDistance, distance) *
                  std::clamp((kFarDistance - distance) / (kFarDistance - kNearDistance), 0.0f, 1.0f);
    float pan = distance > 1e-4f ? kPanWidth * Dot(offset, listenerRight_) / distance : 0;
    return {level * std::min(1.0f, 1 - pan), level * std::min(1.0f, 1 + pan)};
}

bool Mixer::MixVoice(Voice& v, std::span<float> sum) {
    const ClipSamples& clip = *v.clip;
    const std::size_t frames = clip.frames();
    const int ch = clip.channels;
    const double step = std::max(v.params.pitch, kMinPitch) * clip.sampleRate / kSampleRate;
    const int g = Index(v.params.group);
    float gain = v.params.volume * groups_[g] * ducks_[g];
    std::array<float, 2> pan = v.params.placed ? Placement(v.params.position) : std::array<float, 2>{1, 1};
    const float gl = gain * pan[0], gr = gain * pan[1];
    const float* data = clip.data.data();
    for (std::size_t i = 0; i + 1 < sum.size(); i += 2) {
        auto at = static_cast<std::size_t>(v.cursor);
        std::size_t next = at + 1 < frames ? at + 1 : (v.params.loop ? 0 : at);
        float t = static_cast<float>(v.cursor - at);
        float left = data[at * ch] + (data[next * ch] - data[at * ch]) * t;
        float right = ch == 2 ? data[at * 2 + 1] + (data[next * 2 + 1] - data[at * 2 + 1]) * t : left;
        sum[i] += left * gl;
        sum[i + 1] += right * gr;
        v.cursor += step;
        if (v.cursor >= frames) {
            if (!v.params.loop) return false;
            v.cursor = std::fmod(v.cursor, static_cast<double>(frames));
        }
    }
    return true;
}

void Mixer::Mix(std::span<std::int16_t> out) {
    sum_.assign(out.size(), 0);
    std::erase_if(voices_, [this](Voice& v) { return !MixVoice(v, sum_); });
    if (muted_) std::fill(sum_.begin(), sum_.end(), 0.0f);
    limiter_.Process(sum_);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767));
    framesMixed_ += static_cast<std::int64_t>(out.size() / kChannels);
}

void Mixer::Skip(std::int64_t frames) {
    std::erase_if(voices_, [frames](Voice& v) {
        double step = std::max(v.params.pitch, kMinPitch) * v.clip->sampleRate / kSampleRate;
        v.cursor += step * frames;
        auto length = static_cast<double>(v.clip->frames());
        if (v.cursor < length) return false;
        if (!v.params.loop) return true;
        v.cursor = std::fmod(v.cursor, length);
        return false;
    });
    framesMixed_ += frames;
}

void Mixer::Advance(double seconds) {
    std::int64_t owed = std::llround(seconds * kSampleRate) - framesMixed_;
    if (owed <= 0) return;
    if (sinks_.empty()) return Skip(owed);
    block_.resize(static_cast<std::size_t>(owed) * kChannels);
    Mix(block_);
    for (const auto& [id, sink] : sinks_) sink(block_);
}

}  // namespace furrow
