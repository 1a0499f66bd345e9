#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace furrow {
namespace {

TEST(AudioSource, OneShotsAreCountedOnlyWhenTheSourceCanPlay) {
    Engine engine;
    AudioClip ding, splash;
    GameObject& farmer = engine.activeScene().CreateObject("Farmer");
    auto& source = *farmer.AddComponent<AudioSource>();
    source.PlayOneShot(&ding);
    source.PlayOneShot(&splash);
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_EQ(source.lastOneShot(), &splash);

    Debug::ClearCapture();
    farmer.SetActive(false);
    source.PlayOneShot(&ding);
    farmer.SetActive(true);
    source.SetEnabled(false);
    source.PlayOneShot(&ding);
    source.SetEnabled(true);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_EQ(source.lastOneShot(), &splash);
    EXPECT_TRUE(Debug::CaptureContains("[audio] PlayOneShot on /Farmer: the source is disabled"));
    EXPECT_TRUE(Debug::CaptureContains("without a clip"));
}

TEST(AudioSource, PlayedClipEndsAfterItsLengthInClockTime) {
    Engine engine;
    AudioClip music;
    music.length = 1;
    GameObject& radio = engine.activeScene().CreateObject("Radio");
    radio.SetActive(false);
    auto& source = *radio.AddComponent<AudioSource>();
    source.clip = &music;
    radio.SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake";

    Time::SetTimeScale(0.00001f);  // paused: sound goes on
    engine.RunFrames(30);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrames(31);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    engine.RunFrames(120);
    EXPECT_TRUE(source.isPlaying());
    radio.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace furrow
