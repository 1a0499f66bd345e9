#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Debug.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::ClearCapture(); }

    std::vector<std::string> launched;
    bool launcherSucceeds = true;
    UrlOpener::ScopedLauncher launcher{[this](const std::string& url) {
        launched.push_back(url);
        return launcherSucceeds;
    }};
};

TEST_F(UrlOpenerTest, OnlySafeHttpAndHttpsAddressesReachTheLauncher) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // In the NUL case the explicit length of 22 keeps the NUL and the x after it; from the bare
    // literal the string would end before the NUL.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.farm", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/privacy#top", true},
        {"https://example.com/a%20b", true},
        {"", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"-https://example.com", false},
        {"--help", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com\n", false},
        {"https://example.com/\tx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://", false},
        {"https:///path", false},
        {"https:/example.com", false},
        {"httpsx://example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(UrlOpener::OpenUrl(c.url), c.accepted);
        // An accepted address must arrive once and unchanged, and a refused one not at all.
        EXPECT_EQ(launched, c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
}

TEST_F(UrlOpenerTest, RefusalIsLoggedPrintably) {
    UrlOpener::OpenUrl("file:///etc/passwd\n");
    EXPECT_TRUE(Debug::CaptureContains("[url] refused \"file:///etc/passwd\\x0a\""));
}

// Without xdg-open on PATH the default launcher reports the failure instead of starting anything.
TEST(UrlOpenerLaunchTest, MissingXdgOpenIsLoggedAndReported) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    const test::ScratchDir empty;
    setenv("PATH", empty.path().c_str(), 1);
    Debug::ClearCapture();
    const bool started = UrlOpener::LaunchXdgOpen("https://example.com");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_TRUE(Debug::CaptureContains("[url] cannot start xdg-open"));
}

}  // namespace
}  // namespace furrow
