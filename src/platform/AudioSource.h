#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace furrow {

/// Plays clips. Headless nothing is heard: the source records what was played, which the game's
/// tests read. A source that is disabled or on an inactive object plays nothing.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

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
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool on) { on ? Play() : Stop(); }

    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    bool CanPlay(const char* what) const;
    int oneShots_ = 0;
    AudioClip* lastOneShot_ = nullptr;
    bool playing_ = false;
    double playedFor_ = 0;
};

}  // namespace furrow
