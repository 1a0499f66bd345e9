#include "CrossPromotion/Scripts/CPManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/WebRequest.h"
#include "scripts/GameTypes.h"
#include "support/FeedServer.h"
#include "support/HouseAdFeeds.h"
#include "support/TestImages.h"

namespace furrow {
namespace {

using test::Ad;
using test::Feed;
using test::Section;

const std::string kSelf = ApplicationState::kIdentifier;

// The manager on its own, its feed on the loopback server.
class CPManagerTest : public ::testing::Test {
protected:
    test::FeedServer server;
    CurlHttpClient client{test::kQuickHttp};
    Engine engine;

    void SetUp() override {
        RegisterGameTypesOnce();
        engine.services().Install(&client);
        Debug::ClearCapture();
        Debug::SetEcho(false);
        server.Write("a.png", test::PngImage(4, 3));
        server.Write("b.jpg", test::JpegImage(8, 8));
    }
    void TearDown() override { Debug::SetEcho(true); }

    // A manager made as a scene makes it, reading the feed at `path`.
    CPManager& Manager(const std::string& path = "/files/feed.xml") {
        // The address goes in first because the manager has settled on its link by the time
        // Instance() returns.
        engine.application().feedUrl = server.Url(path);
        return *CPManager::Instance();
    }
    // The first frame, the 3 s delay, then frames until every download has answered.
    void Fetch() {
        engine.Frame();
        engine.RunSeconds(CPManager::kStartDelaySeconds);
        // A fatal assertion leaves just this helper, so after a failed settle the calling test
        // still goes on to its own checks.
        ASSERT_TRUE(WebRequest::Settle(engine, 10));
    }
    static std::vector<std::string> StoreLinks(pugi::xml_node section) {
        std::vector<std::string> links;
        // Walks all child nodes, whatever their kind, so anything the cleaning left behind would
        // lengthen the list and fail the comparison.
        for (pugi::xml_node ad = section.first_child(); ad; ad = ad.next_sibling())
            links.push_back(CPManager::FieldText(ad, "storelink"));
        return links;
    }
};

// The app's own entry leaves one candidate in the full-screen section, which makes the random
// choice predictable.
TEST_F(CPManagerTest, AFeedIsCleanedPerSectionAndTheOtherAppsFullScreenAdIsChosenAndDownloaded) {
    server.Write("feed.xml", Feed(Section("bannericonads", Ad("com.other.one", "https://store/one", "/files/a.png") +
                                                             Ad("", "https://store/two", "/files/a.png")) +
                                  Section("interstitialads", Ad(kSelf, "https://store/self", "/files/a.png") +
                                                                 Ad("com.other.one", "https://store/one", "/files/b.jpg"))));
    CPManager& manager = Manager();
    Fetch();
    EXPECT_TRUE(manager.IsBannerIconAdsNodeReady);
    EXPECT_FALSE(manager.IsBannerRectAdsNodeReady) << "the feed has no rectangle section";
    EXPECT_TRUE(manager.IsInterstitialAdsNodeReady);
    EXPECT_EQ(StoreLinks(manager.CpAdsXml.document_element().child("interstitialads")),
              std::vector<std::string>{"https://store/one"});
    EXPECT_EQ(manager.InterstitialAdStoreLink, "https://store/one");
    ASSERT_TRUE(manager.IsInterstitialAdReady());
    ASSERT_NE(manager.GetInterstitialAdImage(), nullptr);
    // 8 is the width of b.jpg; the removed entry pointed at a.png, which is 4 wide.
    EXPECT_EQ(manager.GetInterstitialAdImage()->width, 8);
    EXPECT_EQ(StoreLinks(manager.GetBannerIconAdsParentNode()), (std::vector<std::string>{"https://store/one", "https://store/two"}));
}

TEST_F(CPManagerTest, CleaningKeepsOnlyCompleteEntriesOfOtherApps) {
    // In the identifier rows, the nested `<b>` still joins up to this app's identifier, so that
    // entry goes, while upper case or a trailing space makes a different identifier and the entry
    // stays.
    struct Case {
        const char* name;
        std::string section;
        std::vector<std::string> kept;  // store links left, in order
    } cases[] = {
        {"no storelink", "<s><ad><identifier>x</identifier><imagelink>i</imagelink></ad>" + Ad("y", "kept", "i") + "</s>", {"kept"}},
        {"no imagelink or identifier",
         "<s><ad><identifier>x</identifier><storelink>a</storelink></ad><ad><storelink>b</storelink><imagelink>i</imagelink></ad></s>",
         {}},
        {"empty identifier stays", "<s>" + Ad("", "kept", "i") + "</s>", {"kept"}},
        {"comments, text and other elements go", "<s>text<!-- note -->" + Ad("a", "kept", "i") + "<other/>more<ad/></s>", {"kept"}},
        {"this app's own entries go", "<s>" + Ad(kSelf, "self", "i") + Ad("z", "kept", "i") + Ad(kSelf, "self2", "i") + "</s>", {"kept"}},
        {"only this app", "<s>" + Ad(kSelf, "self", "i") + "</s>", {}},
        {"the identifier is compared exactly", "<s>" + Ad("COM.FURROW.FARM", "upper", "i") + Ad(kSelf + " ", "spaced", "i") + "</s>",
         {"upper", "spaced"}},
        {"the whole text content counts",
         "<s><ad><identifier>com.furrow<b>.farm</b></identifier><storelink><![CDATA[self]]></storelink><imagelink>i</imagelink></ad></s>", {}},
        {"field order does not matter", "<s><ad><imagelink>i</imagelink><storelink>kept</storelink><identifier>q</identifier></ad></s>", {"kept"}},
        {"an empty section", "<s/>", {}},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.section.c_str())) << c.name;
        pugi::xml_node section = document.document_element();
        // The result must be true exactly when an entry is left. The row with own, other, own
        // entries returns true with one link, which also shows that removing a node does not upset
        // the walk over its siblings.
        EXPECT_EQ(CPManager::FilterAndSetupAdNode("s", section), !c.kept.empty()) << c.name;
        EXPECT_EQ(StoreLinks(section), c.kept) << c.name;
    }
}

TEST_F(CPManagerTest, TheFeedIsRequestedThreeScaledSecondsAfterTheFirstFrameAndNeverEarlier) {
    server.Write("feed.xml", Feed(""));
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Engine run;
        run.services().Install(&client);
        run.application().feedUrl = server.Url("/files/feed.xml");
        Time::SetTimeScale(scale);
        const std::size_t before = client.Started();
        CPManager::Instance();
        run.RunFrames(2);  // the frame the manager wakes in, then its first frame
        run.RunSeconds(CPManager::kStartDelaySeconds / scale - 2.0 / 60);
        EXPECT_EQ(client.Started(), before);
        run.RunFrames(2);
        EXPECT_EQ(client.Started(), before + 1);
    }
}

TEST_F(CPManagerTest, AFailedOrUnusableFeedLeavesEveryFlagFalseAndIsNotFetchedAgain) {
    const std::string usable = Section("bannericonads", Ad("x", "s", "/files/a.png")) +
                               Section("bannerrectads", Ad("x", "s", "/files/a.png")) +
                               Section("interstitialads", Ad("x", "s", "/files/a.png"));
    server.Write("feed.xml", Feed(usable));
    server.Write("broken.xml", Feed(usable).substr(0, 80));
    server.Write("empty.xml", "<crosspromotion/>");
    server.Write("blank.xml", "");
    std::string nested;
    for (int i = 0; i < 100; ++i) nested += "<n>";
    for (int i = 0; i < 100; ++i) nested += "</n>";
    server.Write("deep.xml", Feed(Section("bannericonads", nested + Ad("x", "s", "/files/a.png"))));
    for (const char* path : {"/status/404", "/files/broken.xml", "/files/empty.xml", "/files/blank.xml", "/files/deep.xml",
                             "/as/text/html/feed.xml", "/goto/file:///etc/hostname", "/loop", "/slow", "/stall",
                             "/endless", "/huge"}) {
        SCOPED_TRACE(path);
        Engine run;
        run.services().Install(&client);
        run.application().feedUrl = server.Url(path);
        CPManager& manager = *CPManager::Instance();
        const std::size_t before = client.Started();
        run.Frame();
        run.RunSeconds(CPManager::kStartDelaySeconds);
        ASSERT_TRUE(WebRequest::Settle(run, 8));
        EXPECT_FALSE(manager.IsBannerIconAdsNodeReady || manager.IsBannerRectAdsNodeReady ||
                     manager.IsInterstitialAdsNodeReady || manager.IsInterstitialAdReadyToDisplay);
        run.RunSeconds(60);
        EXPECT_EQ(client.Started(), before + 1) << "fetched once per run";
    }
}

TEST_F(CPManagerTest, AFullScreenImageThatFailsLeavesTheAdNotReadyWithoutARetry) {
    // Thirty bytes take in the 8-byte PNG signature and the header fields but end before any pixel
    // data, so the answer arrives and yet gives no picture.
    server.Write("broken.png", test::PngImage(4, 4).substr(0, 30));
    server.Write("feed.xml", Feed(Section("interstitialads", Ad("x", "https://store/x", "/files/broken.png"))));
    CPManager& manager = Manager();
    Fetch();
    // The two states are separate: the section holds a usable entry, while the ad is ready just
    // when its image is there too.
    EXPECT_TRUE(manager.IsInterstitialAdsNodeReady);
    EXPECT_FALSE(manager.IsInterstitialAdReady());
    EXPECT_EQ(manager.GetInterstitialAdImage(), nullptr);
    EXPECT_TRUE(Debug::CaptureContains("[cp] full-screen image download failed"));
    engine.RunSeconds(30);
    // One request for the feed and one for the image; a retry within the 30 seconds would make it
    // three.
    EXPECT_EQ(client.Started(), 2u);
}

TEST_F(CPManagerTest, AChoiceMadeWhileAnEarlierImageIsDownloadingWinsOverIt) {
    server.Write("feed.xml", Feed(Section("interstitialads", Ad("x", "https://store/late", "/late/b.jpg") +
                                                                 Ad("y", "https://store/png", "/files/a.png"))));
    CPManager& manager = Manager();
    engine.Frame();
    engine.RunSeconds(CPManager::kStartDelaySeconds);
    // Until the random choice lands on the late entry, then choose again at once.
    for (int i = 0; i < 50 && manager.InterstitialAdStoreLink != "https://store/late"; ++i) {
        // Settling before the next choice clears earlier downloads. The loop ends right after a
        // choice of the late entry, without settling again, so that image is still on its way when
        // the test goes on.
        ASSERT_TRUE(WebRequest::Settle(engine, 10));
        manager.LoadInterstitialAd();
    }
    ASSERT_EQ(manager.InterstitialAdStoreLink, "https://store/late");
    while (manager.InterstitialAdStoreLink != "https://store/png") manager.LoadInterstitialAd();
    // No frame runs between the late choice and the one that replaces it, so both downloads are
    // open here and the outdated answer has its chance to overwrite the newer one.
    ASSERT_TRUE(WebRequest::Settle(engine, 10));
    EXPECT_TRUE(manager.IsInterstitialAdReady());
    // 4 is the width of a.png; the outdated b.jpg would give 8.
    EXPECT_EQ(manager.GetInterstitialAdImage()->width, 4) << "the image is the chosen entry's";
}

TEST_F(CPManagerTest, OneManagerPerRunOnTheProductionAddressUnlessTheHostNamesAFeed) {
    // A manager built directly carries the testing address; Instance() replaces it with the
    // production one when the host names no feed.
    EXPECT_STREQ(CPManager().CpAdsXmlFileLink.c_str(), CPManager::kTestingFeedAddress);
    engine.application().feedUrl.clear();
    CPManager* first = CPManager::Instance();
    EXPECT_EQ(first->gameObject().name, "CPManager");
    EXPECT_EQ(first->CpAdsXmlFileLink, CPManager::kProductionFeedAddress);
    EXPECT_EQ(&first->gameObject().scene(), &engine.persistentScene());
    GameObject& second = engine.activeScene().CreateObject("Copy");
    // The copy has to give way: after a frame its whole object is gone from the active scene, and
    // `instance` still points at the first manager, which lives in the persistent scene.
    second.AddComponent<CPManager>();
    engine.Frame();
    EXPECT_EQ(CPManager::instance, first);
    EXPECT_EQ(engine.activeScene().Find("/Copy"), nullptr);
    EXPECT_EQ(CPManager::Instance(), first);
}

}  // namespace
}  // namespace furrow
