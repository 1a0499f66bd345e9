#include "platform/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"
#include "support/FeedServer.h"
#include "support/TestImages.h"

namespace furrow {
namespace {

using Clock = std::chrono::steady_clock;

// A short low-speed limit gives up on a stalled or trickling server within a second or two; the
// total limit lies far beyond it, so a request it ends has missed its own rule even on a busy machine.
constexpr HttpClientSettings kQuick{.connectTimeoutSeconds = 2,
                                    .totalTimeoutSeconds = 20,
                                    .lowSpeedBytesPerSecond = 1000,
                                    .lowSpeedSeconds = 1,
                                    .maxRedirects = 5};
constexpr double kEndsWithinSeconds = kQuick.totalTimeoutSeconds / 2;
constexpr double kGiveUpSeconds = kQuick.totalTimeoutSeconds + 10;

// Returns without reporting a timeout; the caller finds out by checking the result. The short wait
// keeps the loop from spinning while the network is idle.
void RunUntilDone(HttpClient& client, const HttpRequest& request) {
    const auto end = Clock::now() + std::chrono::duration<double>(kGiveUpSeconds);
    while (!request.isDone() && Clock::now() < end) {
        client.Poll();
        client.Wait(0.01);
    }
}

struct Case {
    const char* path;
    HttpResult result;
};

TEST(HttpClient, EveryMisbehavingServerEndsInItsOwnFailureBeforeTheTotalLimit) {
    test::FeedServer server;
    server.Write("feed.xml", "<feed/>");
    const Case cases[] = {
        {"/files/feed.xml", HttpResult::Success},
        {"/goto/files/feed.xml", HttpResult::Success},  // a redirect within http is followed
        {"/status/404", HttpResult::ProtocolError},
        {"/status/500", HttpResult::ProtocolError},
        {"/goto/goto/goto/goto/goto/files/feed.xml", HttpResult::Success},             // five redirects
        {"/goto/goto/goto/goto/goto/goto/files/feed.xml", HttpResult::ProtocolError},  // six
        {"/loop", HttpResult::ProtocolError},
        {"/goto/file:///etc/hostname", HttpResult::ProtocolError},
        {"/goto/ftp://127.0.0.1/feed.xml", HttpResult::ProtocolError},
        {"/as/text/html/feed.xml", HttpResult::DataProcessingError},
        {"/huge", HttpResult::DataProcessingError},     // announced: refused before the body
        {"/endless", HttpResult::DataProcessingError},  // unannounced: stopped at the cap
        {"/slow", HttpResult::ConnectionError},         // under the low-speed limit
        {"/stall", HttpResult::ConnectionError},
    };
    CurlHttpClient client(kQuick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = Clock::now();
        auto request = client.Get(server.Url(c.path), {64 * 1024, WebRequest::TextTypes()});
        RunUntilDone(client, *request);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_EQ(request->result(), c.result) << request->error();
        EXPECT_LT(seconds, kEndsWithinSeconds);
        if (c.result == HttpResult::Success) EXPECT_EQ(request->text(), "<feed/>");
        else EXPECT_EQ(request->text(), "") << "a failed request keeps no partial body";
    }
}

TEST(HttpClient, AnAddressThatIsNotHttpFailsAtOnceAndNothingListensOnAClosedPort) {
    CurlHttpClient client(kQuick);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
        // No polling here: the request must already have failed when Get returns.
        auto request = client.Get(url, {});
        EXPECT_EQ(request->result(), HttpResult::ConnectionError) << url;
    }
    // Port 9 (discard) on loopback: refused by the kernel, no server needed.
    auto refused = client.Get("http://127.0.0.1:9/feed.xml", {});
    RunUntilDone(client, *refused);
    EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
}

TEST(HttpClient, RequestsCountAsInFlightUntilTheirHolderReleasesThem) {
    test::FeedServer server;
    server.Write("feed.xml", "<feed/>");
    CurlHttpClient client(kQuick);
    auto done = client.Get(server.Url("/files/feed.xml"), {1024, {}});
    // The 1 GiB cap keeps this body from ending early by size.
    auto endless = client.Get(server.Url("/endless"), {1 << 30, {}});
    RunUntilDone(client, *done);
    // The finished request still counts, because it is held. Releasing it lowers the count without
    // a poll, while Started goes on counting both.
    EXPECT_EQ(client.InFlight(), 2u);
    done.reset();
    EXPECT_EQ(client.InFlight(), 1u);
    endless.reset();  // its transfer is dropped at the next poll
    client.Poll();
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_EQ(client.Started(), 2u);
}

TEST(HttpClient, ATextureDownloadDecodesPngAndJpegAndRefusesEverythingElse) {
    test::FeedServer server;
    server.Write("a.png", test::PngImage(3, 2));
    server.Write("a.jpg", test::JpegImage(4, 4));
    server.Write("broken.png", test::PngImage(3, 2).substr(0, 40));
    server.Write("giant.png", test::PngHeaderOnly(100000, 100000));
    server.Write("a.txt", "GIF89a not really");
    Engine engine;
    CurlHttpClient client(kQuick);
    engine.services().Install(&client);
    struct Image {
        const char* path;
        int width;  // 0: refused
    } images[] = {{"/files/a.png", 3},          {"/files/a.jpg", 4},          {"/files/broken.png", 0},
                  {"/files/giant.png", 0},      {"/as/image/png/a.txt", 0},   {"/as/text/html/a.png", 0},
                  {"/as/image/gif/a.png", 0}};
    for (const Image& image : images) {
        SCOPED_TRACE(image.path);
        auto request = WebRequest::GetTexture(engine, server.Url(image.path), 1 << 20);
        RunUntilDone(client, *request);
        if (image.width) {
            ASSERT_EQ(request->result(), HttpResult::Success) << request->error();
            ASSERT_NE(request->texture(), nullptr);
            EXPECT_EQ(request->texture()->width, image.width);
            EXPECT_EQ(request->texture()->pixels.size(), std::size_t(image.width) * request->texture()->height * 4);
        } else {
            EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
            EXPECT_EQ(request->texture(), nullptr);
        }
    }
    engine.services().Install(static_cast<HttpClient*>(nullptr));
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

TEST(WebRequestSettle, EndsWhenNothingIsInFlightAndGivesUpAtItsWallTimeLimit) {
    test::FeedServer server;
    Engine engine;
    CurlHttpClient client(kQuick);
    engine.services().Install(&client);
    EXPECT_TRUE(WebRequest::Settle(engine, 1));
    auto stalled = WebRequest::Get(engine, server.Url("/stall"), 1024);
    const double virtualStart = Time::unscaledTime();
    const auto start = Clock::now();
    // The stall lasts until the low-speed limit, a second: giving up first is the limit's doing.
    EXPECT_FALSE(WebRequest::Settle(engine, 0.3));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(seconds, 0.3);
    // Virtual time went about as fast as wall time, not the hundreds of times faster of frames run
    // back to back: the runner waited on the network between frames. A busy machine only slows
    // the frames.
    const double virtualSeconds = Time::unscaledTime() - virtualStart;
    EXPECT_GT(virtualSeconds, 0);
    EXPECT_LT(virtualSeconds, 2 * seconds);
    stalled.reset();
    EXPECT_TRUE(WebRequest::Settle(engine, 1));
    engine.services().Install(static_cast<HttpClient*>(nullptr));
}

}  // namespace
}  // namespace furrow
