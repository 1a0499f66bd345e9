#include "scripts/SoundSettings.h"

#include <gtest/gtest.h>

#include "GameHost.h"
#include "platform/Mixer.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {

// The main menu's settings panel: what is stored shows on its controls and reaches the mixer
// when a scene starts; a change is stored and heard at once, and the level hears it too.
TEST(SoundSettings, StoredSettingsApplyAtStartAndChangesAtOnce) {
    GameHost host{ShippedContent(), HostMode::Scenario};
    Engine& engine = host.engine();
    Mixer& mixer = engine.mixer();
    PlayerPrefs::SetInt(SoundSettings::kMusicVolumeKey, 40);
    PlayerPrefs::SetInt(SoundSettings::kMutedKey, 1);
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    auto* music = engine.activeScene().Find("/MainMenu/Canvas/SettingsPanel/MusicSlider")->GetComponent<Slider>();
    auto* effects = engine.activeScene().Find("/MainMenu/Canvas/SettingsPanel/EffectsSlider")->GetComponent<Slider>();
    auto* mute = engine.activeScene().Find("/MainMenu/Canvas/SettingsPanel/MuteToggle")->GetComponent<Toggle>();
    EXPECT_FLOAT_EQ(music->value(), 0.4f);
    EXPECT_FLOAT_EQ(effects->value(), 1) << "unset: full volume";
    EXPECT_TRUE(mute->isOn());
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_TRUE(mixer.muted());

    effects->SetValue(0.25f);
    mute->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(SoundSettings::kEffectsVolumeKey), 25);
    EXPECT_EQ(PlayerPrefs::GetInt(SoundSettings::kMutedKey), 0);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Effects), 0.25f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Ambience), 0.25f) << "ambience goes with the effects";
    EXPECT_FALSE(mixer.muted());

    // A fresh run straight into a level (--level N) applies the store as well.
    mixer.SetGroupVolume(AudioGroup::Music, 1);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Effects), 0.25f);
}

}  // namespace
}  // namespace furrow
