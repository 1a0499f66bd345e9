#include <fstream>

#include <gtest/gtest.h>

#include "WindowSettings.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {
using test::ScratchDir;

TEST(WindowSettings, ComeBackAsSavedAndFallBackLineByLine) {
    ScratchDir dir;
    const WindowSettings fresh = LoadWindowSettings(dir.path() / "none");
    EXPECT_EQ(fresh.width, 1280);
    EXPECT_FALSE(fresh.x);
    EXPECT_FALSE(fresh.hinted);

    ASSERT_TRUE(SaveWindowSettings(dir.path() / "config", {1920, 1080, -5, 40, true, true}));
    const WindowSettings read = LoadWindowSettings(dir.path() / "config");
    EXPECT_EQ(read.width, 1920);
    EXPECT_EQ(read.height, 1080);
    EXPECT_EQ(read.x, -5);
    EXPECT_EQ(read.y, 40);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_TRUE(read.hinted);

    // A hand-edited file: what cannot be read is left at its default, the rest is kept.
    std::ofstream(dir.path() / "config" / "window.conf") << "width 0\nheight 900\nfullscreen maybe\nx 10\n";
    const WindowSettings edited = LoadWindowSettings(dir.path() / "config");
    EXPECT_EQ(edited.width, 1280);
    EXPECT_EQ(edited.height, 900);
    EXPECT_FALSE(edited.fullscreen);
    EXPECT_EQ(edited.x, 10);
}

}  // namespace
}  // namespace furrow
