#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Mixer.h"

namespace furrow {

/// Plays clips through the engine's mixer. It also records what was played, which the game's
/// tests read. A source that is disabled or on an inactive object plays nothing.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    /// Playback speed of `clip` (an engine's loop follows its speed).
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    /// "effects", "ambience" or "music": the mixer group whose volume applies.
    std::string group = "effects";
    /// A world sound, panned and attenuated from the listener; otherwise heard as it is (UI, music).
    bool placed = false;

    /// Plays a clip once over whatever is playing.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    /// PlayOneShot by catalog name, for click lists and scripts.
    void PlayOneShotNamed(std::string clipName);
    int oneShotCount() const { return oneShots_; }
    AudioClip* lastOneShot() const { return lastOneShot_; }
    /// Tests and scripts reset the count between steps.
    void SetOneShotCount(int count) { oneShots_ = count; }

    /// Plays `clip` from its start; it stops after its length unless it loops.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool on) { on ? Play() : Stop(); }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    bool CanPlay(const char* what) const;
    VoiceParams Params(float volumeScale) const;
    int oneShots_ = 0;
    AudioClip* lastOneShot_ = nullptr;
    bool playing_ = false;
    double playedFor_ = 0;
    Mixer::VoiceId voice_ = 0;
};

}  // namespace furrow
