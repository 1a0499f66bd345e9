#pragma once
// The shipped main menu with its house-ad views, run by the game's own host; the feed and its
// images come from the loopback server.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossPromotion/Scripts/CPBannerAd.h"
#include "CrossPromotion/Scripts/CPInterstitialAd.h"
#include "CrossPromotion/Scripts/CPManager.h"
#include "GameHost.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"
#include "platform/WebRequest.h"
#include "support/FeedServer.h"
#include "support/HouseAdFeeds.h"
#include "support/TestImages.h"

namespace furrow::test {

class MenuHouseAds : public ::testing::Test {
protected:
    static inline const std::string kSelf = ApplicationState::kIdentifier;

    FeedServer server;
    CurlHttpClient client{kQuickHttp};
    std::unique_ptr<GameHost> host;
    std::vector<std::string> opened;  // addresses handed to the browser
    UrlOpener::ScopedLauncher browser{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};

    void SetUp() override {
        server.Write("a.png", PngImage(4, 4));
        server.Write("b.png", PngImage(6, 6));
        server.Write("c.jpg", JpegImage(8, 8));
        Debug::SetEcho(false);
    }
    void TearDown() override {
        host.reset();
        Debug::SetEcho(true);
    }

    /// Starts a run whose feed is at `feedPath` and opens the main menu: its first frame only.
    void LoadMenu(const std::string& feedPath = "/files/feed.xml") {
        HostOptions options;
        options.contentDir = FURROW_CONTENT_DIR;
        options.feedUrl = server.Url(feedPath);
        Debug::ClearCapture();
        host.reset();  // one run at a time: the engine of a run is the current one
        host = std::make_unique<GameHost>(options, HostMode::Scenario);
        host->engine().services().Install(&client);
        ASSERT_TRUE(engine().LoadSceneNow("MainMenu"));
        engine().Frame();
    }
    /// The main menu with the feed `feed`, once the feed and every image it names have answered.
    void OpenMenu(const std::string& feed) {
        server.Write("feed.xml", feed);
        LoadMenu();
        engine().RunSeconds(CPManager::kStartDelaySeconds);
        Settle();
    }
    void Settle() { ASSERT_TRUE(WebRequest::Settle(engine(), 10)); }

    Engine& engine() { return host->engine(); }
    GameObject& Obj(const std::string& path) {
        GameObject* o = engine().activeScene().Find("/CrossPromotion/Canvas/" + path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    CPBannerAd& Banner(const std::string& name) { return *Obj(name).GetComponent<CPBannerAd>(); }
    CPInterstitialAd& FullScreen() { return *Obj("InterstitialAd").GetComponent<CPInterstitialAd>(); }
    bool Shown(const std::string& path) { return Obj(path).activeInHierarchy(); }
    bool Press(const std::string& path) { return Obj(path).GetComponent<Button>()->Press(); }
    const std::string& TextOf(const std::string& path) { return Obj(path).GetComponent<Text>()->text; }
};

}  // namespace furrow::test
