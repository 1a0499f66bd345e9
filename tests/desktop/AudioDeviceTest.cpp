#include "desktop/AudioDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Mixer.h"

namespace furrow::desktop {
namespace {

// Focus leaves: the device pauses and drops what it held, and the mix made meanwhile is not
// queued to burst out on return; focus comes back: it plays what is mixed from then on.
TEST(AudioDevice, PausesAndDropsItsQueueWithoutFocusAndPlaysOnReturn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    AudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.playing());

    device.SetActive(false);
    EXPECT_FALSE(device.playing());
    EXPECT_EQ(device.queuedBytes(), 0u);
    mixer.Advance(0.5);
    EXPECT_EQ(device.queuedBytes(), 0u) << "nothing mixed while away is kept";

    device.SetActive(true);
    EXPECT_TRUE(device.playing());
    mixer.Advance(1.0);
    EXPECT_GT(device.queuedBytes(), 0u);
}

}  // namespace
}  // namespace furrow::desktop
