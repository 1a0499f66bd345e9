/*
 * Tests the full-screen house ad from prepared to shown to closed. The manager holds one prepared
 * ad, and ShowAd uses it up; closing or tapping it starts the fetch of the next, and CanShowAd
 * stays false until that image is in. The close control works only once the three-second countdown
 * has ended, or at once when the countdown is turned off. Time is moved in exact steps, so each
 * test knows which second of the countdown it is in.
 */
#include "CrossPromotion/Scripts/CPInterstitialAd.h"

#include <gtest/gtest.h>

#include "CrossPromotion/Scripts/MenuHouseAds.h"

namespace furrow::test {
namespace {

// One frame, used to stop just short of a full second.
constexpr double kFrame = 1.0 / 60;

class CPInterstitialAdTest : public MenuHouseAds {
protected:
    void OpenWithTwoEntries() {
        OpenMenu(Feed(Section("interstitialads", Ad("one", "https://store/one", "/files/a.png") +
                                                     Ad("two", "https://store/two", "/files/c.jpg"))));
        ASSERT_TRUE(FullScreen().CanShowAd());
    }
    bool AdShown() { return Shown("InterstitialAd/AdHolder"); }
    // The background is switched through its Image component, so the object's active flag would
    // not tell.
    bool BackgroundOn() { return Obj("InterstitialAd/Background").GetComponent<Image>()->enabled(); }
    bool CloseMark() { return Shown("InterstitialAd/AdHolder/CloseButton/CloseIcon"); }
    bool Countdown() { return Shown("InterstitialAd/AdHolder/CountdownText"); }
    const std::string& CountdownNumber() { return TextOf("InterstitialAd/AdHolder/CountdownText"); }
    void Close() { Press("InterstitialAd/AdHolder/CloseButton"); }
};

TEST_F(CPInterstitialAdTest, TheCountdownShowsThreeTwoOneASecondApartAndOnlyThenTheCloseControlWorks) {
    // At scale 0 the game's time stands still, yet the countdown must go on, or the ad could never
    // be closed.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        OpenWithTwoEntries();
        Time::SetTimeScale(scale);
        // Either entry may have been prepared, so the expected width follows from the link.
        const int width = FullScreen().AdStoreLink == "https://store/one" ? 4 : 8;  // the entry's own image
        EXPECT_EQ(Obj("InterstitialAd/AdHolder/AdImage").GetComponent<Image>()->sprite->texture->width, width);
        FullScreen().ShowAd();
        EXPECT_TRUE(AdShown());
        EXPECT_TRUE(BackgroundOn());
        EXPECT_FALSE(FullScreen().CanShowAd()) << "the prepared ad is used up";
        for (const char* number : {"3", "2", "1"}) {
            EXPECT_TRUE(Countdown());
            EXPECT_EQ(CountdownNumber(), number);
            EXPECT_FALSE(CloseMark());
            Close();
            EXPECT_TRUE(AdShown()) << "closed during the countdown at " << number;
            // After 59/60 s the number must still be there; the one frame that follows completes
            // the second and moves it on, from "1" to the close mark.
            engine().RunSeconds(1 - kFrame);
            EXPECT_EQ(CountdownNumber(), number);
            engine().RunSeconds(kFrame);
        }
        EXPECT_TRUE(CloseMark());
        EXPECT_FALSE(Countdown());
        Close();
        EXPECT_FALSE(AdShown());
        EXPECT_FALSE(BackgroundOn());
        EXPECT_FALSE(CloseMark());
    }
}

TEST_F(CPInterstitialAdTest, WithoutTheCountdownTheCloseWorksAtOnceAndTheNextAdIsPreparedOnlyWhenItsImageIsIn) {
    OpenWithTwoEntries();
    FullScreen().UseCountdownToCloseAd = false;
    const std::size_t requests = client.Started();
    FullScreen().ShowAd();
    EXPECT_TRUE(CloseMark());
    EXPECT_FALSE(Countdown());
    Close();
    EXPECT_FALSE(AdShown());
    EXPECT_EQ(client.Started(), requests + 1) << "a new entry's image is fetched";
    EXPECT_FALSE(FullScreen().CanShowAd());
    EXPECT_FALSE(CPManager::Instance()->IsInterstitialAdReady());
    Settle();
    EXPECT_TRUE(FullScreen().CanShowAd());
    // The view takes its link from the manager, so the two agree again once the new image is in.
    EXPECT_EQ(FullScreen().AdStoreLink, CPManager::Instance()->InterstitialAdStoreLink);
}

TEST_F(CPInterstitialAdTest, ATapDuringTheCountdownStopsItHidesTheAdAndOpensTheStore) {
    OpenWithTwoEntries();
    const std::string link = FullScreen().AdStoreLink;
    FullScreen().ShowAd();
    engine().RunSeconds(1.5);
    ASSERT_TRUE(Press("InterstitialAd/AdHolder/AdImage"));
    EXPECT_EQ(opened, std::vector<std::string>{link});
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(Countdown());
    // The tap came 1.5 s into the countdown, so three more seconds go well past the point where it
    // would have ended.
    engine().RunSeconds(3);
    EXPECT_FALSE(FullScreen().IsAdCloseableNow) << "the stopped countdown does not finish later";
    EXPECT_FALSE(CloseMark());
    Settle();
    EXPECT_TRUE(FullScreen().CanShowAd());
}

TEST_F(CPInterstitialAdTest, AShownAdCanAlwaysBeClosedAfterAFullCountdown) {
    OpenWithTwoEntries();
    // Shown again two seconds in: the first countdown must not open the close control early.
    FullScreen().ShowAd();
    engine().RunSeconds(2);
    FullScreen().ShowAd();
    // Four seconds after the first show: the first countdown would have ended at 3, the second,
    // begun at 2, ends at 5.
    engine().RunSeconds(2);
    EXPECT_FALSE(FullScreen().IsAdCloseableNow);
    engine().RunSeconds(1);
    EXPECT_TRUE(FullScreen().IsAdCloseableNow);

    // Taken off screen during its countdown and back: the countdown runs again rather than never ending.
    Close();
    Settle();
    FullScreen().ShowAd();
    engine().RunSeconds(1);
    Obj("InterstitialAd").SetActive(false);
    // Longer than a whole countdown, so one that had kept running off screen would be over; it
    // starts again from "3" instead.
    engine().RunSeconds(5);
    Obj("InterstitialAd").SetActive(true);
    EXPECT_EQ(CountdownNumber(), "3");
    engine().RunSeconds(3);
    Close();
    EXPECT_FALSE(AdShown());
}

TEST_F(CPInterstitialAdTest, NoFullScreenSectionNoAd) {
    // The feed is usable and has an entry, but a banner entry must not fill in for a full-screen
    // one.
    OpenMenu(Feed(Section("bannericonads", Ad("one", "https://store/one", "/files/a.png"))));
    EXPECT_FALSE(FullScreen().CanShowAd());
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(BackgroundOn());
}

}  // namespace
}  // namespace furrow::test
