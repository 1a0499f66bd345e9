#include "scripts/SoundSettings.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Mixer.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {
float Share(const char* key) { return PlayerPrefs::GetInt(key, 100) / 100.0f; }
void Store(const char* key, float share) { PlayerPrefs::SetInt(key, static_cast<int>(std::lround(share * 100))); }
}  // namespace

void SoundSettings::Awake() {
    Apply();
    if (musicSlider) {
        musicSlider->SetValueWithoutNotify(Share(kMusicVolumeKey));
        musicSlider->AddListener([this](float v) {
            Store(kMusicVolumeKey, v);
            Apply();
        });
    }
    if (effectsSlider) {
        effectsSlider->SetValueWithoutNotify(Share(kEffectsVolumeKey));
        effectsSlider->AddListener([this](float v) {
            Store(kEffectsVolumeKey, v);
            Apply();
        });
    }
    if (muteToggle) {
        muteToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(kMutedKey, 0) != 0);
        muteToggle->AddListener([this](bool on) {
            PlayerPrefs::SetInt(kMutedKey, on ? 1 : 0);
            Apply();
        });
    }
}

void SoundSettings::Apply() {
    Mixer& mixer = engine().mixer();
    mixer.SetGroupVolume(AudioGroup::Music, Share(kMusicVolumeKey));
    mixer.SetGroupVolume(AudioGroup::Effects, Share(kEffectsVolumeKey));
    mixer.SetGroupVolume(AudioGroup::Ambience, Share(kEffectsVolumeKey));
    mixer.SetMuted(PlayerPrefs::GetInt(kMutedKey, 0) != 0);
}

void SoundSettings::Register(TypeRegistry& registry) {
    registry.Add<SoundSettings>("SoundSettings")
        .Field("musicSlider", &SoundSettings::musicSlider).Optional()
        .Field("effectsSlider", &SoundSettings::effectsSlider).Optional()
        .Field("muteToggle", &SoundSettings::muteToggle).Optional()
        .Op("Apply", &SoundSettings::Apply);
}

}  // namespace furrow
