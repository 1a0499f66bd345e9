#include "platform/AudioSource.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {
namespace {
AudioGroup GroupNamed(const std::string& name) {
    if (name == "music") return AudioGroup::Music;
    if (name == "ambience") return AudioGroup::Ambience;
    return AudioGroup::Effects;
}
}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("[audio] ") + what + " on " + gameObject().Path() + ": the source is disabled");
    return false;
}

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.group = GroupNamed(group);
    p.volume = mute ? 0 : volume * volumeScale;
    p.pitch = pitch;
    p.placed = placed;
    p.position = transform().position();
    return p;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("[audio] PlayOneShot on " + gameObject().Path() + " without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    ++oneShots_;
    lastOneShot_ = oneShot;
    engine().mixer().Play(oneShot->samples, Params(volumeScale));
}

void AudioSource::PlayOneShotNamed(std::string clipName) {
    AudioClip* found = engine().assets().Find<AudioClip>(clipName);
    if (!found) Debug::LogWarning("[audio] no clip named \"" + clipName + "\"");
    else PlayOneShot(found);
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    Mixer& mixer = engine().mixer();
    mixer.Stop(voice_);
    VoiceParams p = Params(1);
    p.loop = loop;
    voice_ = mixer.Play(clip->samples, p);
    playing_ = true;
    playedFor_ = 0;
}

void AudioSource::Stop() {
    playing_ = false;
    engine().mixer().Stop(voice_);
    voice_ = 0;
}

void AudioSource::OnEnable() {
    // Runs on each enable, not just the first, so re-enabling the source restarts the clip from
    // zero.
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (!playing_) return;
    Mixer& mixer = engine().mixer();
    mixer.SetVolume(voice_, mute ? 0 : volume);
    mixer.SetPitch(voice_, pitch);
    if (placed) mixer.SetPosition(voice_, transform().position());
    if (loop) return;
    // Sound runs on the clock: pausing the game does not hold it.
    playedFor_ += engine().time().unscaledDeltaTime;
    if (playedFor_ >= clip->length) Stop();
}

}  // namespace furrow
