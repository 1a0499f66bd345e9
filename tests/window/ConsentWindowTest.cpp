#include <sys/resource.h>

#include <csignal>

#include "FrameChecks.h"
#include "WindowFixture.h"
#include "platform/Assets.h"
#include "platform/Debug.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace furrow {
namespace {

constexpr const char* kPanel = "/Consent/Canvas/PrivacyPanel";
constexpr const char* kAccept = "/Consent/Canvas/PrivacyPanel/AcceptButton";

class ConsentWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        StartConsent();
        Play(1.5);  // the panel comes up after 1 s and slides in
        ASSERT_TRUE(Object(kPanel).activeSelf());
    }
};

TEST_F(ConsentWindow, ShowsThePanelItsTextAndItsButtons) {
    desktop::FramePixels frame = Shot();
    // A blank or single-colour frame would fail here before the finer checks.
    EXPECT_GT(DistinctColours(frame), 20u);

    DrawnWidget panel = Widget(kPanel, WidgetKind::Image);
    // The message and the buttons lie on the panel; the rest of it is its own colour.
    EXPECT_GT(ShareOf(frame, panel.rect, panel.color), 0.5);
    DrawnWidget accept = Widget(kAccept, WidgetKind::Image);
    EXPECT_GT(ShareOf(frame, accept.rect, accept.color), 0.5);

    for (const char* text : {"/Consent/Canvas/PrivacyPanel/Message", "/Consent/Canvas/PrivacyPanel/AcceptButton/Label",
                             "/Consent/Canvas/Title"}) {
        DrawnWidget w = Widget(text, WidgetKind::Text);
        ASSERT_FALSE(w.text.empty()) << text;
        // A pixel count, not a share, because letters cover just a small part of their rectangle.
        EXPECT_GT(CountOf(frame, w.rect, w.color), 50) << text;
    }
}

TEST_F(ConsentWindow, AClickOnAcceptMovesOnToTheMainMenu) {
    // A click beside the button does nothing.
    DrawnWidget accept = Widget(kAccept, WidgetKind::Button);
    // Five pixels outside the corner, near enough to catch a hit area larger than the button.
    Click({accept.rect.x - 5, accept.rect.y - 5});
    Play(0.1);
    EXPECT_TRUE(Object(kPanel).activeSelf());

    Click(Centre(accept.rect));
    Play(0.1);
    EXPECT_FALSE(Object(kPanel).activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("IsPrivacyAccepted"), "Yes");
    // The menu does not load at once: the answer is stored first, and the scene change follows
    // after a delay.
    Play(5.2);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(ConsentWindow, AButtonHighlightsUnderThePointerAndDarkensWhilePressed) {
    DrawnWidget accept = Widget(kAccept, WidgetKind::Image);
    // Left of the label, inside the button however its attention shake scales it.
    Vector2 corner{accept.rect.x + accept.rect.width * 0.12f, accept.rect.y + accept.rect.height / 2};
    // Reads the green channel of a freshly captured frame, so each call shows the state after the
    // events handled so far.
    auto greenAt = [&] { return PixelAt(Shot(), corner)[1]; };
    int plain = greenAt();
    Mouse(SDL_MOUSEMOTION, Centre(accept.rect));
    window->HandleEvents();
    int hovered = greenAt();
    Mouse(SDL_MOUSEBUTTONDOWN, Centre(accept.rect));
    window->HandleEvents();
    int pressed = greenAt();
    EXPECT_GT(hovered, plain);
    EXPECT_LT(pressed, plain);
}

TEST_F(ConsentWindow, AResizedWindowLaysTheCanvasOutAgain) {
    Rect before = Widget(kPanel, WidgetKind::Image).rect;
    SDL_SetWindowSize(window->sdl(), 960, 540);
    HandleEventsUntil([&] { return engine.screen().width == 960; });
    ASSERT_EQ(engine.screen().width, 960);
    EXPECT_EQ(engine.screen().height, 540);
    Play(0.5);
    DrawnWidget panel = Widget(kPanel, WidgetKind::Image);
    EXPECT_NEAR(panel.rect.width, before.width * 0.75f, 1);
    desktop::FramePixels frame = Shot();
    EXPECT_EQ(frame.width, 960);
    EXPECT_GT(ShareOf(frame, panel.rect, panel.color), 0.5);
}

TEST_F(ConsentWindow, F11TogglesFullscreen) {
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    auto pressF11AndWaitFor = [&](int height) {
        Key(SDLK_F11, true);
        Key(SDLK_F11, false);
        HandleEventsUntil([&] { return engine.screen().height == height; });
        return engine.screen().height;
    };
    EXPECT_EQ(pressF11AndWaitFor(display.h), display.h);
    EXPECT_EQ(engine.screen().width, display.w);
    EXPECT_EQ(pressF11AndWaitFor(720), 720);
}

// A downloaded picture (a house ad's) is drawn as it came, tinted by its image's colour.
TEST_F(ConsentWindow, AnImageShowsTheDownloadedPictureOfItsSprite) {
    Texture2D picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};  // red over blue
    Sprite sprite;
    sprite.texture = &picture;
    Image& image = *Object(kPanel).GetComponent<Image>();
    image.sprite = &sprite;
    image.color = Color::white();
    desktop::FramePixels frame = Shot();
    Rect r = Widget(kPanel, WidgetKind::Image).rect;
    // Midway along its edges: the corners are rounded off.
    const float middle = r.x + r.width / 2;
    const std::uint8_t* top = PixelAt(frame, {middle, r.y + r.height - 3});
    const std::uint8_t* bottom = PixelAt(frame, {middle, r.y + 3});
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_GT(bottom[2], 200);
    EXPECT_LT(bottom[0], 60);
    // New pixels in the same texture show in the next frame.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) picture.pixels[i + 1] = 255;
    EXPECT_GT(PixelAt(Shot(), {middle, r.y + 3})[1], 200);
    image.sprite = nullptr;
}

TEST_F(ConsentWindow, F12WritesAScreenshotIntoTheDataDirectory) {
    // The screenshot directory is handed over when a window is built, so the old window goes and a
    // new one is made with the changed options.
    window.reset();
    options.screenshotDir = host.dataDir();
    window = std::make_unique<desktop::Window>(engine, options);
    Key(SDLK_F12, true);
    Key(SDLK_F12, false);
    window->HandleEvents();
    Shot();
    int pngs = 0;
    // The data directory may hold other files, so just PNGs with the screenshot prefix count; each
    // match adds 1.
    for (const auto& entry : std::filesystem::directory_iterator(host.dataDir()))
        pngs += entry.path().extension() == ".png" && entry.path().filename().string().starts_with("furrow-");
    EXPECT_EQ(pngs, 1);
}

// On a full disk (here a file-size limit of 4 KiB) F12 leaves no truncated picture behind to take
// the room the next save needs, and says it could not write one.
TEST_F(ConsentWindow, F12OnAFullDiskLeavesNoPartOfAScreenshotAndSaysSo) {
    window.reset();
    options.screenshotDir = host.dataDir();
    window = std::make_unique<desktop::Window>(engine, options);
    Debug::ClearCapture();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Key(SDLK_F12, true);
    Key(SDLK_F12, false);
    window->HandleEvents();
    Shot();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    for (const auto& entry : std::filesystem::directory_iterator(host.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("furrow-"), std::string::npos) << entry.path();
    EXPECT_TRUE(Debug::CaptureContains("[desktop] the screenshot cannot be written to " + host.dataDir().string()));
}

}  // namespace
}  // namespace furrow
