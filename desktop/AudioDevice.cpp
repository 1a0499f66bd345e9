#include "desktop/AudioDevice.h"

#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Debug.h"
#include "platform/Mixer.h"

namespace furrow::desktop {
namespace {
constexpr double kCushionSeconds = 0.05;  // queued silence at the start, so the first steps do not starve it
constexpr double kMaxQueuedSeconds = 0.25;  // beyond this (an unpaced run) the queue starts over
constexpr std::uint32_t kBytesPerSecond = Mixer::kSampleRate * Mixer::kChannels * sizeof(std::int16_t);
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("[audio] no sound: ") + SDL_GetError() + "; playing silently");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Debug::Log(std::string("[audio] no sound device: ") + SDL_GetError() + "; playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Debug::Log(std::string("[audio] playing on the ") + SDL_GetCurrentAudioDriver() + " driver");
    std::vector<std::int16_t> silence(static_cast<std::size_t>(kCushionSeconds * Mixer::kSampleRate) * Mixer::kChannels);
    Queue(silence.data(), silence.size());
    sink_ = mixer_.AddSink([this](std::span<const std::int16_t> s) { Queue(s.data(), s.size()); });
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (!device_) return;
    mixer_.RemoveSink(sink_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetActive(bool active) {
    if (!device_ || active == active_) return;
    active_ = active;
    if (!active) SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, active ? 0 : 1);
}

bool AudioDevice::playing() const { return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

std::uint32_t AudioDevice::queuedBytes() const { return device_ ? SDL_GetQueuedAudioSize(device_) : 0; }

void AudioDevice::Queue(const std::int16_t* samples, std::size_t count) {
    if (!active_) return;
    if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedSeconds * kBytesPerSecond) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples, static_cast<std::uint32_t>(count * sizeof(std::int16_t)));
}

}  // namespace furrow::desktop
