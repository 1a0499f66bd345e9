#include "CrossPromotion/Scripts/CPBannerAd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "CrossPromotion/Scripts/MenuHouseAds.h"
#include "platform/Scene.h"
#include "support/ScratchDir.h"

namespace furrow::test {
namespace {

const char* const kIcons[] = {"IconAd1", "IconAd2", "IconAd3"};

class CPBannerAdTest : public MenuHouseAds {
protected:
    // Goes by the button, which stays hidden until the image is in, and not by the view, which may
    // be active with nothing to show.
    std::vector<std::string> ShownIconLinks() {
        std::vector<std::string> links;
        for (const char* icon : kIcons)
            if (Shown(std::string(icon) + "/Button")) links.push_back(Banner(icon).AdStoreLink);
        return links;
    }
    // Sorts a copy, since the order in which views reserve entries is not fixed, and leaves the
    // shared list as it was.
    static std::vector<std::int32_t> Reserved() {
        auto list = CPBannerAd::bannerIconAdsCurrentlyShowing;
        std::sort(list.begin(), list.end());
        return list;
    }
    // A banner view made after the menu has started, with a button of its own.
    CPBannerAd& LaterView() {
        GameObject& view = engine().activeScene().CreateObject("Later", &Obj("").transform());
        GameObject& button = engine().activeScene().CreateObject("Button", &view.transform());
        button.AddComponent<Image>();
        auto* banner = view.AddComponent<CPBannerAd>();
        // The view has to know its button before the frame below starts it; Settle then lets its
        // download finish.
        banner->MyAdBtn = button.AddComponent<Button>();
        engine().Frame();
        Settle();
        return *banner;
    }
};

TEST_F(CPBannerAdTest, ThreeIconViewsOverTwoUsableEntriesShowTwoDifferentEntriesAndHideTheThird) {
    // The entry for the game itself is dropped before indexes are given out, so the two others are
    // reserved as 0 and 1, not 1 and 2.
    OpenMenu(Feed(Section("bannericonads", Ad(kSelf, "https://store/self", "/files/a.png") +
                                               Ad("com.other.one", "https://store/one", "/files/a.png") +
                                               Ad("com.other.two", "https://store/two", "/files/c.jpg"))));
    std::vector<std::string> links = ShownIconLinks();
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<std::string>{"https://store/one", "https://store/two"}));
    EXPECT_EQ(Reserved(), (std::vector<std::int32_t>{0, 1}));
    for (const char* icon : kIcons) {
        if (!Shown(std::string(icon) + "/Button")) continue;
        const Sprite* sprite = Obj(std::string(icon) + "/Button").GetComponent<Image>()->sprite;
        ASSERT_NE(sprite, nullptr);
        // The two images differ in width, 4 for a.png and 8 for c.jpg, so this shows that a view's
        // picture and its link come from the same entry.
        EXPECT_EQ(sprite->texture->width, Banner(icon).AdStoreLink == "https://store/one" ? 4 : 8);
        EXPECT_EQ(sprite->pivotX, 0.5f);
    }
    EXPECT_FALSE(Shown("RectAd/Button")) << "the feed has no rectangle section";
}

TEST_F(CPBannerAdTest, ATapOpensTheStoreLinkHidesTheViewAndFreesItsEntryForALaterView) {
    OpenMenu(Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/a.png") +
                                               Ad("two", "https://store/two", "/files/b.png")) +
                  Section("bannerrectads", Ad("rect", "https://store/rect", "/files/c.jpg"))));
    // The rectangle view draws from its own section and its own reservations.
    EXPECT_TRUE(Shown("RectAd/Button"));
    EXPECT_EQ(Banner("RectAd").AdStoreLink, "https://store/rect");
    // An icon view holds index 0 as well; the two do not clash, because each section has its own
    // list.
    EXPECT_EQ(CPBannerAd::bannerRectAdsCurrentlyShowing, std::vector<std::int32_t>{0});

    // Two entries over three views leave one view hidden, so if IconAd1 is not shown, IconAd2 must
    // be.
    const char* tapped = Shown("IconAd1/Button") ? "IconAd1" : "IconAd2";
    const std::string link = Banner(tapped).AdStoreLink;
    ASSERT_TRUE(Press(std::string(tapped) + "/Button"));
    EXPECT_EQ(opened, std::vector<std::string>{link});
    EXPECT_FALSE(Obj(tapped).activeSelf());
    EXPECT_FALSE(Obj(std::string(tapped) + "/Button").activeSelf());
    EXPECT_EQ(Reserved().size(), 1u);
    CPBannerAd& later = LaterView();
    // The other entry is still reserved, so the new view can only get the one the tap gave up.
    EXPECT_EQ(later.AdStoreLink, link);
    EXPECT_TRUE(later.IsAdShowing);
}

// The link is checked on the tap and not when the feed is read: the ad is shown, the address is
// refused and logged, and the view hides as after any tap.
TEST_F(CPBannerAdTest, AStoreLinkThatIsNotHttpIsNeverOpened) {
    OpenMenu(Feed(Section("bannericonads", Ad("one", "file:///etc/passwd", "/files/a.png"))));
    ASSERT_TRUE(Shown("IconAd1/Button"));
    ASSERT_TRUE(Press("IconAd1/Button"));
    EXPECT_EQ(opened, std::vector<std::string>{});
    EXPECT_TRUE(Debug::CaptureContains("[url] refused \"file:///etc/passwd\""));
    EXPECT_FALSE(Shown("IconAd1"));
}

TEST_F(CPBannerAdTest, AFailedImageFreesItsEntryAndLeavesTheViewHidden) {
    // A PNG's signature and first chunk take 8 + 25 = 33 bytes, so a file cut to 30 cannot be
    // decoded.
    server.Write("broken.png", PngImage(4, 4).substr(0, 30));
    OpenMenu(Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/broken.png")) +
                  Section("bannerrectads", Ad("two", "https://store/two", "/as/text/html/a.png"))));
    EXPECT_EQ(ShownIconLinks(), std::vector<std::string>{});
    EXPECT_FALSE(Shown("RectAd/Button"));
    EXPECT_EQ(Reserved(), std::vector<std::int32_t>{});
    EXPECT_EQ(CPBannerAd::bannerRectAdsCurrentlyShowing, std::vector<std::int32_t>{});
}

// Each view's image repeats one scan 10,000 times: seconds of decoding, well inside the byte and
// size limits. The work limit refuses it before it is decoded, and the decode runs off the main
// thread. The 2 s bound guards against a hang only: generous for a busy two-core machine.
TEST_F(CPBannerAdTest, AnImageOfThousandsOfRepeatedScansIsRefusedAndTheMenuSettlesWithinTwoSeconds) {
    server.Write("scans.jpg", RepeatedScanJpeg(2048, 2048, 10000));
    server.Write("feed.xml", Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/scans.jpg") +
                                                               Ad("two", "https://store/two", "/files/scans.jpg")) +
                                  Section("bannerrectads", Ad("three", "https://store/three", "/files/scans.jpg")) +
                                  Section("interstitialads", Ad("four", "https://store/four", "/files/scans.jpg"))));
    LoadMenu();
    engine().RunSeconds(CPManager::kStartDelaySeconds);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WebRequest::Settle(engine(), 2));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2);
    EXPECT_EQ(ShownIconLinks(), std::vector<std::string>{});
    EXPECT_FALSE(Shown("RectAd/Button"));
    EXPECT_TRUE(Debug::CaptureContains(
        "[cp] banner image download failed: image of 2048x2048 in 10000 scans is more decoding work than the limit"));
}

TEST_F(CPBannerAdTest, AViewOffScreenGivesItsEntryBackAndTakesItAgainOnlyWhenStillFree) {
    OpenMenu(Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/a.png") +
                                               Ad("two", "https://store/two", "/files/b.png"))));
    const char* view = Shown("IconAd1/Button") ? "IconAd1" : "IconAd2";
    // Kept so the test can tell later that another view took this very entry.
    const std::int32_t entry = Banner(view).bannerIconAdSelectedToShow;
    Obj(view).SetActive(false);
    EXPECT_EQ(Reserved().size(), 1u);
    Obj(view).SetActive(true);
    EXPECT_EQ(Reserved(), (std::vector<std::int32_t>{0, 1}));
    // No frame has run since the view came back, so it shows again at once, with the image it
    // already had.
    EXPECT_TRUE(Shown(std::string(view) + "/Button"));

    // Taken by another view while it was away: it gives way rather than show the same entry twice.
    Obj(view).SetActive(false);
    CPBannerAd& later = LaterView();
    EXPECT_EQ(later.bannerIconAdSelectedToShow, entry);
    Obj(view).SetActive(true);
    Settle();
    // Both entries are now held by others, so the returning view has nothing to show.
    EXPECT_FALSE(Shown(std::string(view) + "/Button"));
    std::vector<std::string> links = ShownIconLinks();
    links.push_back(later.AdStoreLink);
    EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), links.size()) << "no entry twice";

    // Shown a second time, with the entry another view gave up: one tap still opens one page.
    const char* other = view == std::string("IconAd1") ? "IconAd2" : "IconAd1";
    // This tap frees an entry, which the returning view picks up below. It also opens a page, so
    // the list is cleared before the tap that counts.
    ASSERT_TRUE(Press(std::string(other) + "/Button"));
    Obj(view).SetActive(false);
    Obj(view).SetActive(true);
    Settle();
    ASSERT_TRUE(Shown(std::string(view) + "/Button"));
    opened.clear();
    ASSERT_TRUE(Press(std::string(view) + "/Button"));
    // Two pages here would mean that showing the view a second time had connected its button
    // twice.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(CPBannerAdTest, AViewOffScreenDuringItsDownloadFreesItsEntryAndTriesAgainWhenBack) {
    server.Write("feed.xml", Feed(Section("bannericonads", Ad("one", "https://store/one", "/late/a.png"))));
    LoadMenu();
    engine().RunSeconds(CPManager::kStartDelaySeconds);
    // Stops at the first reservation, when the image has been asked for but is not in. Each turn
    // runs a frame and gives the client up to 1/60 s, so 600 turns wait about ten seconds at most.
    for (int i = 0; i < 600 && Reserved().empty(); ++i) {
        engine().Frame();
        client.Wait(1.0 / 60);
    }
    ASSERT_EQ(Reserved(), std::vector<std::int32_t>{0});
    Obj("IconAd1").SetActive(false);  // the first view in the scene takes the one entry
    EXPECT_EQ(Reserved(), std::vector<std::int32_t>{});
    Obj("IconAd1").SetActive(true);
    // The first download was given up with the entry, so the view has to reserve and fetch again.
    Settle();
    EXPECT_TRUE(Shown("IconAd1/Button"));
    EXPECT_EQ(Reserved(), std::vector<std::int32_t>{0});
}

TEST_F(CPBannerAdTest, AViewOffScreenWhileTheFeedIsAwaitedStillShowsWhenItComesBack) {
    server.Write("feed.xml", Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/a.png") +
                                                               Ad("two", "https://store/two", "/files/b.png") +
                                                               Ad("three", "https://store/three", "/files/c.jpg"))));
    LoadMenu();
    // Off screen before the start delay is over, so this view is away when the feed arrives; with
    // three entries for three views, one is left for it.
    Obj("IconAd1").SetActive(false);
    engine().RunSeconds(CPManager::kStartDelaySeconds);
    Settle();
    EXPECT_EQ(ShownIconLinks().size(), 2u);
    Obj("IconAd1").SetActive(true);
    Settle();
    EXPECT_TRUE(Shown("IconAd1/Button"));
    EXPECT_EQ(Reserved(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(CPBannerAdTest, DownloadsOfAMenuThatIsGoneEndQuietlyAndTheNextMenuShowsTheFeedAgain) {
    server.Write("feed.xml", Feed(Section("bannericonads", Ad("one", "https://store/one", "/late/a.png") +
                                                               Ad("two", "https://store/two", "/late/b.png")) +
                                  Section("interstitialads", Ad("three", "https://store/three", "/late/c.jpg"))));
    LoadMenu();
    engine().RunSeconds(CPManager::kStartDelaySeconds);
    for (int i = 0; i < 600 && Reserved().size() < 2; ++i) {
        engine().Frame();
        client.Wait(1.0 / 60);
    }
    ASSERT_EQ(Reserved().size(), 2u) << "both banner images are on their way";
    const test::ScratchDir dir;
    ASSERT_TRUE(engine().LoadSceneNow(dir.Write("empty.json", "{\"name\": \"Empty\", \"objects\": []}").string()));
    Settle();
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(CPManager::Instance()->IsInterstitialAdReady()) << "the persistent manager's own download lands";
    EXPECT_FALSE(Debug::CaptureContains("error")) << "nothing reached a view that is gone";
    EXPECT_EQ(Reserved(), std::vector<std::int32_t>{}) << "views that are gone hold no entries";

    // Back to the menu: the feed is not fetched again, and the new views show both entries.
    const std::size_t requests = client.Started();
    ASSERT_TRUE(engine().LoadSceneNow("MainMenu"));
    engine().Frame();
    Settle();
    EXPECT_EQ(ShownIconLinks().size(), 2u);
    EXPECT_EQ(client.Started(), requests + 2) << "two banner images, no feed";
}

TEST_F(CPBannerAdTest, EveryMisbehavingServerEndsWithNothingShown) {
    // The header claims 100000 x 100000 pixels, 40 GB at four bytes each, so the image must be
    // turned down on its stated size.
    server.Write("giant.png", PngHeaderOnly(100000, 100000));
    server.Write("good.xml", Feed(Section("bannericonads", Ad("a", "https://store/a", "/files/giant.png") +
                                                               Ad("b", "https://store/b", "/slow") +
                                                               Ad("c", "https://store/c", "/endless")) +
                                  Section("bannerrectads", Ad("d", "https://store/d", "/goto/file:///etc/hostname")) +
                                  Section("interstitialads", Ad("e", "https://store/e", "/huge"))));
    // The first feed is readable and fails image by image; with the others the feed itself is the
    // problem, so no view gets an entry at all.
    for (const char* feed : {"/files/good.xml", "/status/500", "/slow", "/stall", "/endless", "/huge",
                             "/as/text/html/good.xml", "/goto/ftp://127.0.0.1/good.xml", "/loop"}) {
        SCOPED_TRACE(feed);
        LoadMenu(feed);
        engine().RunSeconds(CPManager::kStartDelaySeconds);
        Settle();
        EXPECT_EQ(ShownIconLinks(), std::vector<std::string>{});
        EXPECT_FALSE(Shown("RectAd/Button"));
        EXPECT_FALSE(FullScreen().CanShowAd());
        EXPECT_FALSE(Shown("InterstitialAd/AdHolder"));
    }
}

}  // namespace
}  // namespace furrow::test
