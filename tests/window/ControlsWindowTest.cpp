// The controls as a player meets them: keys by their place, the gamepad, the view that holds
// still while the farmer walks, and keys that only reach what the player can see.

#include <SDL.h>

#include "FrameChecks.h"
#include "WindowFixture.h"
#include "desktop/CameraView.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"

namespace furrow {
namespace {

constexpr const char* kPausePanel = "/GamePlay/Panels/PausePanel";

class ControlsWindow : public WindowFixture {
protected:
    Vector3 ViewForward() { return DrawList::Of(engine).camera->camera->transform().forward(); }
    std::optional<Vector2> OnScreen(Vector3 world) {
        return desktop::CameraView::WorldToScreen(*DrawList::Of(engine).camera,
                                                  {static_cast<float>(window->width()), static_cast<float>(window->height())},
                                                  world);
    }
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Key(key, false);
        Play(0.1);
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 10 && !done(); ++i) Play(0.1);
        return done();
    }
    /// PlayUntil, closing with `close` any full-screen ad that comes first (pausing and choosing a
    /// level may show one).
    bool PlayPastAds(const std::function<bool()>& done, double seconds, const std::function<void()>& close) {
        return PlayUntil([&] {
            if (host.ads().ShownAd()) close();
            return !host.ads().ShownAd() && done();
        }, seconds);
    }
};

TEST_F(ControlsWindow, HoldingLeftWalksLeftOnTheScreenAndTheViewKeepsItsHeading) {
    StartLevel(1);
    Play(1);
    GameObject& farmer = Object("/GamePlay/Player");
    const Vector3 start = farmer.transform().position(), forward = ViewForward();
    const Vector3 right = DrawList::Of(engine).camera->camera->transform().right();
    Key(SDLK_LEFT, true);
    Play(2);
    Key(SDLK_LEFT, false);
    Play(0.5);
    Vector3 walked = farmer.transform().position() - start;
    walked.y = 0;
    ASSERT_GT(walked.magnitude(), 3) << "the farmer did not walk";
    EXPECT_LT(Vector3::Dot(walked.normalized(), right), -0.95f) << "not straight to the view's left";
    EXPECT_GT(Vector3::Dot(ViewForward(), forward), 0.999f) << "the view swung round";
    auto from = OnScreen(start), now = OnScreen(farmer.transform().position());
    ASSERT_TRUE(from && now);
    EXPECT_GT(from->x - now->x, 100) << "where he started is right of where he is";
}

TEST_F(ControlsWindow, QAndETurnTheViewAndTheWalkTurnsWithIt) {
    StartLevel(1);
    Play(1);
    const Vector3 before = ViewForward();
    Key(SDLK_e, true);
    Play(0.75);
    Key(SDLK_e, false);
    Play(1);
    const Vector3 after = ViewForward();
    EXPECT_LT(Vector3::Dot(Vector3{before.x, 0, before.z}.normalized(), Vector3{after.x, 0, after.z}.normalized()), 0.8f);
    GameObject& farmer = Object("/GamePlay/Player");
    const Vector3 start = farmer.transform().position();
    Key(SDLK_UP, true);
    Play(1);
    Key(SDLK_UP, false);
    Vector3 walked = farmer.transform().position() - start;
    walked.y = 0;
    EXPECT_GT(Vector3::Dot(walked.normalized(), Vector3{after.x, 0, after.z}.normalized()), 0.95f);
}

// Keys are read by where they sit: an AZERTY keyboard prints Z on the key above S, and that key
// walks; the key printed W there (where Z sits on a QWERTY keyboard) does not.
TEST_F(ControlsWindow, KeysWalkByTheirPlaceWhateverTheLayoutPrintsOnThem) {
    StartLevel(1);
    Play(0.5);
    struct Case {
        SDL_Scancode at;
        SDL_Keycode printed;
        const char* axis;
        float value;
    } cases[] = {
        {SDL_SCANCODE_W, SDLK_z, "Vertical", 1},
        {SDL_SCANCODE_A, SDLK_q, "Horizontal", -1},
        {SDL_SCANCODE_Z, SDLK_w, "Vertical", 0},
        {SDL_SCANCODE_Q, SDLK_a, "Horizontal", 0},
    };
    for (const Case& c : cases) {
        windowtest::PushKeyAt(*window, c.at, c.printed, true);
        Play(0.1);
        EXPECT_EQ(Input::GetAxis(c.axis), c.value) << SDL_GetScancodeName(c.at);
        windowtest::PushKeyAt(*window, c.at, c.printed, false);
        Play(0.1);
    }
}

// A gamepad plugged in while the level runs: the left stick walks, the right one turns the view,
// Start pauses and B resumes; pulled out, it lets go.
TEST_F(ControlsWindow, AHotPluggedGamepadWalksTurnsPausesAndLetsGoWhenPulled) {
    StartLevel(1);
    Play(1);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Play(0.1);
    ASSERT_TRUE(SDL_IsGameController(index)) << "a virtual gamepad has a controller mapping";

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Play(0.2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Camera Turn"), 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);

    auto button = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
        Play(0.1);
        SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
        Play(0.1);
    };
    button(SDL_CONTROLLER_BUTTON_START);
    auto paused = [&] { return Object(kPausePanel).activeSelf(); };
    EXPECT_TRUE(PlayPastAds(paused, 5, [&] { button(SDL_CONTROLLER_BUTTON_B); })) << "Start pauses";
    button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(paused()) << "B resumes";
    // The D-pad moves the focus over the buttons shown, A presses the focused one: from the
    // middle (Restart) up to Resume.
    button(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(PlayPastAds(paused, 5, [&] { button(SDL_CONTROLLER_BUTTON_B); }));
    Play(1);  // the panel has slid in
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(paused()) << "A pressed the focused Resume";
    EXPECT_FALSE(Object("/GamePlay/Panels/LoadingPanel").activeSelf()) << "not Restart";

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Play(0.2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "a pulled gamepad still walks";
}

TEST_F(ControlsWindow, EscapePausesOnTheTractorToo) {
    StartLevel(6);  // boards the tractor at its first zone
    Play(0.5);
    GameObject* zone = nullptr;
    engine.activeScene().ForEachObject([&](GameObject& o) {
        if (!zone && o.tag == "basket" && o.activeInHierarchy()) zone = &o;
    });
    ASSERT_NE(zone, nullptr);
    Object("/GamePlay/Player").transform().SetPosition(zone->transform().position());
    ASSERT_TRUE(PlayUntil([&] { return Object("/GamePlay/RccCanves").activeSelf(); }, 5));
    Play(1);
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(PlayPastAds([&] { return Object(kPausePanel).activeSelf(); }, 5, [&] { Tap(SDLK_ESCAPE); }));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(Object(kPausePanel).activeSelf());
}

// The level selection's back button lies under the loading panel once a level is chosen:
// Escape there must not take the player back to the menu.
TEST_F(ControlsWindow, EscapeDuringTheLevelsLoadingPanelDoesNotLeaveTheLevel) {
    PlayerPrefs::SetString("IsPrivacyAccepted", "Yes");
    PlayerPrefs::SetInt("CreateProfile", 1);
    StartConsent();
    ASSERT_TRUE(PlayUntil([&] { return engine.activeScene().name() == "MainMenu"; }, 10));
    const std::string canvas = "/MainMenu/Canvas/";
    ASSERT_TRUE(PlayUntil([&] { return Object(canvas + "WelcomeGiftPanel").activeInHierarchy(); }, 10));
    Tap(SDLK_ESCAPE);
    Play(0.6);
    for (const char* button : {"MenuPanel/PlayButton", "ShopPanel/SelectButton"}) {
        ASSERT_TRUE(PlayUntil([&] { return Object(canvas + button).activeInHierarchy(); }, 10)) << button;
        Play(0.6);
        Click(Centre(Widget(canvas + button, WidgetKind::Button).rect));
        Play(0.2);
    }
    const std::string selection = canvas + "LevelSelectionPanel";
    ASSERT_TRUE(PlayUntil([&] { return Object(selection).activeInHierarchy(); }, 10));
    Play(0.6);
    Click(Centre(Widget(selection + "/Levels/Level1", WidgetKind::Button).rect));
    ASSERT_TRUE(PlayPastAds([&] { return Object(selection + "/Loading").activeInHierarchy(); }, 5,
                            [&] { Tap(SDLK_ESCAPE); }));
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(PlayUntil([&] { return engine.activeScene().name() == "GamePlay"; }, 15));
}

// The line naming the controls: on a first play for a while once the controls come up, and
// whenever the pause panel is up.
TEST_F(ControlsWindow, TheControlsLineShowsOnAFirstPlayAndWithThePausePanel) {
    window.reset();
    options.keyHint = {KeyHintText(), {kPausePanel}, "/GamePlay/canves", true, 5};
    window = std::make_unique<desktop::Window>(engine, options);
    auto hintPixels = [&] {
        desktop::FramePixels frame = Shot();
        const float size = std::max(14.0f, static_cast<float>(frame.height) / 40);
        return CountOf(frame, {0, size * 0.5f, static_cast<float>(frame.width), size * 2}, Color{1, 1, 1, 1}, 30);
    };
    StartLevel(1);
    Play(1);
    const long long first = hintPixels();
    EXPECT_TRUE(window->firstHintShown());
    Play(6);
    const long long gone = hintPixels();
    EXPECT_GT(first, gone + 1000) << "shown on a first play, gone after a while";
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(PlayPastAds([&] { return Object(kPausePanel).activeSelf(); }, 5, [&] { Tap(SDLK_ESCAPE); }));
    EXPECT_GT(hintPixels(), gone + 1000) << "shown with the pause panel";
}

}  // namespace
}  // namespace furrow
