#pragma once
#include "platform/Component.h"

namespace furrow {

class Slider;
class Toggle;
class TypeRegistry;

/// The player's sound settings: music and effects volumes and a mute switch, kept in the
/// preference store and applied to the mixer when a scene starts and at once on every change.
/// The settings panel names its sliders (0..1) and toggle; a scene without them only applies.
class SoundSettings : public Component {
public:
    /// Whole percentages, 0..100, default 100; muted 0 or 1.
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr const char* kMutedKey = "Muted";

    Slider* musicSlider = nullptr;
    Slider* effectsSlider = nullptr;
    Toggle* muteToggle = nullptr;

    void Awake() override;

    /// Sets the mixer from the store: music, effects (ambience with them) and mute.
    void Apply();

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
