#include "platform/AudioSource.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("[audio] ") + what + " on " + gameObject().Path() + ": the source is disabled");
    return false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float /*volumeScale*/) {
    if (!oneShot) {
        Debug::LogWarning("[audio] PlayOneShot on " + gameObject().Path() + " without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    ++oneShots_;
    lastOneShot_ = oneShot;
}

void AudioSource::PlayOneShotNamed(std::string clipName) {
    AudioClip* found = engine().assets().Find<AudioClip>(clipName);
    if (!found) Debug::LogWarning("[audio] no clip named \"" + clipName + "\"");
    else PlayOneShot(found);
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    playing_ = true;
    playedFor_ = 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (!playing_ || loop) return;
    // Sound runs on the clock: pausing the game does not hold it.
    playedFor_ += engine().time().unscaledDeltaTime;
    if (playedFor_ >= clip->length) playing_ = false;
}

}  // namespace furrow
