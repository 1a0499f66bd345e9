#include <gtest/gtest.h>

#include "app/FurrowProcess.h"
#include "support/FeedServer.h"
#include "support/HouseAdFeeds.h"
#include "support/TestImages.h"

namespace furrow {
namespace {

// The executable itself, with --feed naming the loopback server's feed.
TEST(CrossPromotionScenario, TheMainMenuShowsTheFeedsHouseAdsAfterSettling) {
    test::FeedServer server;
    server.Write("a.png", test::PngImage(4, 4));
    server.Write("feed.xml", test::Feed(test::Section("bannericonads", test::Ad("a", "https://store.example/a", "/files/a.png") +
                                                                           test::Ad("b", "https://store.example/b", "/files/a.png") +
                                                                           test::Ad("c", "https://store.example/c", "/files/a.png")) +
                                        test::Section("interstitialads", test::Ad("d", "https://store.example/d", "/files/a.png"))));
    test::ScratchDir cwd;
    auto run = apptest::RunFurrow({"script", "--feed", server.Url("/files/feed.xml"),
                                   FURROW_TEST_DIR "/CrossPromotion/scenarios/main_menu.scn"},
                                  cwd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("passed, 0 failed"), std::string::npos) << run.out;
}

TEST(CrossPromotionScenario, SettleWithoutAFeedReturnsAtOnce) {
    test::ScratchDir cwd;
    cwd.Write("menu.scn", "load MainMenu\nwait 3\nsettle\nexpect field /CPManager CPManager.IsBannerIconAdsNodeReady false\n"
                          "expect log \"[cp] feed download failed: no network in this run\"\n");
    auto run = apptest::RunFurrow({"script", "menu.scn"}, cwd);
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace furrow
