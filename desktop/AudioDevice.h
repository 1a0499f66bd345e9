#pragma once
#include <cstdint>

namespace furrow {
class Mixer;
}

namespace furrow::desktop {

/// Hands the engine's mix to SDL's audio device: each game step's frames are queued as the mixer
/// makes them, so what is heard is what --audio-out writes. Without a device one info line says
/// so and the game plays on silently.
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return device_ != 0; }
    /// Whether the device is playing now (not paused, not missing).
    bool playing() const;
    /// Bytes of the mix queued and not yet played.
    std::uint32_t queuedBytes() const;
    /// While the window has no focus the device is paused and what was queued dropped; on its
    /// return it plays again.
    void SetActive(bool active);

private:
    void Queue(const std::int16_t* samples, std::size_t count);
    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int sink_ = 0;
    bool active_ = true;
};

}  // namespace furrow::desktop
