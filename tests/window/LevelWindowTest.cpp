#include <optional>

#include "FrameChecks.h"
#include "WindowFixture.h"
#include "desktop/CameraView.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/QualitySettings.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scripts/StoredKeys.h"

namespace furrow {
namespace {

constexpr const char* kTaskText = "/GamePlay/canves/TaskPanel/TaskText";

class LevelWindow : public WindowFixture {
protected:
    /// The share of a rectangle's pixels that change when the widget is not drawn.
    double ShareChangedByHiding(const DrawnWidget& widget, const Rect& r) {
        desktop::FramePixels with = Shot();
        auto& component = const_cast<Component&>(*widget.widget);
        component.SetEnabled(false);
        desktop::FramePixels without = Shot();
        component.SetEnabled(true);
        long long all = 0;
        ForEachPixel(with, r, [&](const std::uint8_t*) { ++all; });
        return all ? static_cast<double>(CountChanged(with, without, r)) / static_cast<double>(all) : 0;
    }

    /// The pixels that change when the object's renderers are hidden: where it shows.
    long long PixelsOf(GameObject& object) {
        desktop::FramePixels with = Shot();
        auto renderers = object.GetComponentsInChildren<Renderer>();
        for (Renderer* r : renderers) r->SetEnabled(false);
        desktop::FramePixels without = Shot();
        for (Renderer* r : renderers) r->SetEnabled(true);
        return CountChanged(with, without, {0, 0, static_cast<float>(with.width), static_cast<float>(with.height)});
    }

    /// The first zone tagged `tag` that can be entered now, as `tag:` finds it in a scenario.
    GameObject* Zone(const std::string& tag) {
        // Stays null when no active object with the tag has an enabled collider, so callers assert
        // on it before use.
        GameObject* found = nullptr;
        // The walk over the scene cannot be broken off, so once something is found the remaining
        // calls return at once and the first match stands.
        engine.activeScene().ForEachObject([&](GameObject& o) {
            if (found || o.tag != tag || !o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->enabled()) found = &o;
        });
        return found;
    }
};

TEST_F(LevelWindow, ShowsTheTypedTaskTheCoinsAndTheFarmer) {
    StartLevel(1);
    Play(3);
    desktop::FramePixels frame = Shot();
    EXPECT_GT(DistinctColours(frame), 20u);

    DrawnWidget task = Widget(kTaskText, WidgetKind::Text);
    ASSERT_FALSE(task.text.empty());
    EXPECT_GT(CountOf(frame, task.rect, task.color), 100);
    // The panel is see-through: it shades every pixel of its rectangle and none beside it.
    DrawnWidget panel = Widget("/GamePlay/canves/TaskPanel", WidgetKind::Image);
    EXPECT_GT(ShareChangedByHiding(panel, panel.rect), 0.95);
    // Screen y points up, so this strip lies below the panel: with the panel's edge at y 600 it
    // covers 594 to 598, leaving a gap of 2 pixels.
    EXPECT_EQ(ShareChangedByHiding(panel, {panel.rect.x, panel.rect.y - 6, panel.rect.width, 4}), 0);
    DrawnWidget coins = Widget("/GamePlay/canves/Coin", WidgetKind::Text);
    EXPECT_GT(CountOf(frame, coins.rect, coins.color), 20);

    // The farmer stands where the camera looks, on the screen.
    GameObject& farmer = Object("/GamePlay/Player");
    auto at = desktop::CameraView::WorldToScreen(*DrawList::Of(engine).camera,
                                                 {static_cast<float>(frame.width), static_cast<float>(frame.height)},
                                                 farmer.transform().position());
    ASSERT_TRUE(at);
    EXPECT_GT(at->x, 0);
    EXPECT_LT(at->x, frame.width);
    EXPECT_GT(PixelsOf(farmer), 500);
}

TEST_F(LevelWindow, TheTaskTextTypesLetterByLetter) {
    StartLevel(1);
    Play(0.2);
    std::string early = Widget(kTaskText, WidgetKind::Text).text;
    Play(2);
    std::string later = Widget(kTaskText, WidgetKind::Text).text;
    EXPECT_LT(early.size(), later.size());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // early text is a prefix of the later one.
    EXPECT_EQ(later.rfind(early, 0), 0u);
}

TEST_F(LevelWindow, TheArrowKeysWalkTheFarmerIntoTheFirstZone) {
    StartLevel(1);
    Play(0.5);
    GameObject* zone = Zone("basket");
    ASSERT_NE(zone, nullptr);
    GameObject& farmer = Object("/GamePlay/Player");
    GameObject& pick = Object("/GamePlay/Hud/ItemPickButton");
    ASSERT_FALSE(pick.activeSelf());

    // Steer as a player does: every tenth of a second, hold the arrows that point at the zone
    // as the camera sees it.
    std::set<SDL_Keycode> held;
    // At most 300 ticks of 0.1 s, which is 30 s of game time. The walk ends sooner when the
    // pick-up button shows.
    for (int tick = 0; tick < 300 && !pick.activeSelf(); ++tick) {
        const Transform& view = DrawList::Of(engine).camera->camera->transform();
        Vector3 to = zone->transform().position() - farmer.transform().position();
        Vector3 forward = view.forward(), right = view.right();
        // Splits the way to the zone into parts along the camera's forward and right. Height is
        // left out, as the arrows steer over the ground.
        float ahead = to.x * forward.x + to.z * forward.z, aside = to.x * right.x + to.z * right.z;
        // An arrow is held when its part exceeds 30% of the whole distance. With ahead 4 and aside
        // 1 the limit is about 1.24, so Up alone is held; with 3 and 3 it is about 1.27, so Up and
        // Right are held together.
        float reach = 0.3f * std::sqrt(ahead * ahead + aside * aside);
        std::set<SDL_Keycode> wanted;
        if (ahead > reach) wanted.insert(SDLK_UP);
        if (ahead < -reach) wanted.insert(SDLK_DOWN);
        if (aside > reach) wanted.insert(SDLK_RIGHT);
        if (aside < -reach) wanted.insert(SDLK_LEFT);
        // Only changes are sent, so an arrow wanted over several ticks gets a single key-down and
        // stays held.
        for (SDL_Keycode k : held) if (!wanted.contains(k)) Key(k, false);
        for (SDL_Keycode k : wanted) if (!held.contains(k)) Key(k, true);
        held = wanted;
        Play(0.1);
    }
    EXPECT_TRUE(pick.activeSelf()) << "the farmer did not reach the basket";

    // Space presses the pick-up button once it shows.
    int checkpoint = 1;
    Key(SDLK_SPACE, true);
    Key(SDLK_SPACE, false);
    Play(0.1);
    EXPECT_TRUE(Object("/GamePlay/Levels/Level1/Checkpoint" + std::to_string(checkpoint)).activeSelf());
}

TEST_F(LevelWindow, TheVehicleViewShowsTheVehicleThroughItsFollowCamera) {
    // Level 6 boards the tractor at its first zone.
    StartLevel(6);
    Play(0.5);
    GameObject* zone = Zone("basket");
    ASSERT_NE(zone, nullptr);
    GameObject& farmer = Object("/GamePlay/Player");
    farmer.transform().SetPosition(zone->transform().position());
    Play(1);
    const DrawnCamera camera = *DrawList::Of(engine).camera;
    EXPECT_EQ(camera.camera->gameObject().name, "RccCamera");
    GameObject& tractor = Object("/GamePlay/Tractor");
    desktop::FramePixels frame = Shot();
    auto at = desktop::CameraView::WorldToScreen(camera, {static_cast<float>(frame.width), static_cast<float>(frame.height)},
                                                 tractor.transform().position());
    ASSERT_TRUE(at);
    EXPECT_GT(PixelsOf(tractor), 1000);
    DrawnWidget speed = Widget("/GamePlay/RccCanves/Speed", WidgetKind::Text);
    EXPECT_GT(CountOf(frame, speed.rect, speed.color), 20);

    // The overlay carries the task line and the speed while driving.
    Play(3);  // the tractor's engine starts
    Key(SDLK_UP, true);
    Play(1.5);
    DrawnWidget task = Widget("/GamePlay/RccCanves/TaskPanel/TaskText", WidgetKind::Text);
    EXPECT_FALSE(task.text.empty());
    EXPECT_EQ(task.text, Object(kTaskText).GetComponent<Text>()->text);
    const std::string shown = Widget("/GamePlay/RccCanves/Speed", WidgetKind::Text).text;
    Key(SDLK_UP, false);
    EXPECT_TRUE(shown.ends_with(" km/h")) << shown;
    EXPECT_GT(std::atoi(shown.c_str()), 5) << shown;
}

TEST_F(LevelWindow, EscapePausesThroughAnAdWhosePlaceholderClosesAndEscapeResumes) {
    // Through the consent screen, as a launch goes: the ad service and its network start there.
    PlayerPrefs::SetString("IsPrivacyAccepted", "Yes");
    StartConsent();
    Play(6.5);
    ASSERT_EQ(engine.activeScene().name(), "MainMenu");
    StartLevel(1);
    Play(1);
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    bool adShown = false;
    // Steps one frame at a time for up to 4 s, so the checks begin on the frame where the ad first
    // shows.
    for (int i = 0; i < 240 && !adShown; ++i) {
        Play(1.0 / 60);
        adShown = host.ads().ShownAd() != nullptr;
    }
    ASSERT_TRUE(adShown);
    desktop::FramePixels frame = Shot();
    EXPECT_TRUE(Near(PixelAt(frame, {frame.width / 2.0f, frame.height / 4.0f}), desktop::Window::kAdBackdrop));
    Click({frame.width / 2.0f, frame.height / 2.0f});  // only the close control closes it
    Play(0.1);
    EXPECT_NE(host.ads().ShownAd(), nullptr);
    // A twelfth of the height: a 1280 by 720 frame gives 60, so the click lands at (1220, 660),
    // near the top right corner as y points up.
    float side = static_cast<float>(frame.height / 12);
    Click({frame.width - side, frame.height - side});
    Play(0.1);
    EXPECT_EQ(host.ads().ShownAd(), nullptr);
    Play(0.5);
    GameObject& pausePanel = Object("/GamePlay/Panels/PausePanel");
    EXPECT_TRUE(pausePanel.activeSelf());
    // Game time is slowed almost to a stop, yet Play counts engine frames, so the Escape below is
    // still handled.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Play(0.1);
    EXPECT_FALSE(pausePanel.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelWindow, TheHensWalkTheirLoopInView) {
    StartLevel(1);
    Play(1);
    GameObject& hen = Object("/GamePlay/Ambient/Hen0");
    Vector2 screen{static_cast<float>(window->width()), static_cast<float>(window->height())};
    auto before = desktop::CameraView::WorldToScreen(*DrawList::Of(engine).camera, screen, hen.transform().position());
    EXPECT_GT(PixelsOf(hen), 30);
    Play(2);
    auto after = desktop::CameraView::WorldToScreen(*DrawList::Of(engine).camera, screen, hen.transform().position());
    ASSERT_TRUE(before && after);
    // Sums the sideways and upward movement on the screen, in pixels.
    EXPECT_GT(std::abs(after->x - before->x) + std::abs(after->y - before->y), 10);
    EXPECT_GT(PixelsOf(hen), 30);
}

// The farm is drawn from its models and pictures: a frame of many colours, and the farmer's
// dress shows the texture the shop puts on it.
TEST_F(LevelWindow, TheFarmShowsItsModelsAndPictures) {
    StartLevel(1);
    Play(8);
    desktop::FramePixels frame = Shot();
    EXPECT_GE(DistinctColours(frame), 5000u);
    Renderer& dress = *Object("/GamePlay/Player/saari").GetComponent<Renderer>();
    ASSERT_EQ(dress.material.mainTexture->name, "saari_0");
    dress.material.mainTexture = engine.assets().Find<Texture2D>("saari_1");
    EXPECT_GT(ChangedPixels(frame, Shot()), 1000) << "the dress's pixels follow its texture";
}

// The sun casts the farmer's shadow onto the ground where the profile has a shadow map, and a
// change of the quality level shows in the next frame, as the settings panel's buttons make it.
TEST_F(LevelWindow, TheFarmerCastsAShadowAndTheQualityLevelShowsAtOnce) {
    StartLevel(1);
    Play(8);
    QualitySettings::SetQualityLevel(0);  // Very Low: no shadow map
    desktop::FramePixels unshadowed = Shot();
    QualitySettings::SetQualityLevel(2);
    desktop::FramePixels shadowed = Shot();

    const Vector2 screen{static_cast<float>(shadowed.width), static_cast<float>(shadowed.height)};
    auto feet = desktop::CameraView::WorldToScreen(*DrawList::Of(engine).camera, screen,
                                                   Object("/GamePlay/Player").transform().position());
    ASSERT_TRUE(feet);
    // Around the feet, where the shadow falls; the farmer herself takes no shadow from the map.
    const Rect around{feet->x - 160, feet->y - 60, 320, 120};
    long long darker = 0, lighter = 0;
    ForEachPixel(shadowed, around, [&](const std::uint8_t* px) {
        const std::uint8_t* other = &unshadowed.rgba[px - shadowed.rgba.data()];
        const int drop = (other[0] + other[1] + other[2]) - (px[0] + px[1] + px[2]);
        darker += drop > 30;
        lighter += drop < -30;
    });
    EXPECT_GT(darker, 400) << "the ground by the farmer's feet lies in her shadow";
    EXPECT_EQ(lighter, 0);

    QualitySettings::SetQualityLevel(1);
    desktop::FramePixels low = Shot();
    QualitySettings::SetQualityLevel(3);
    EXPECT_GT(ChangedPixels(low, Shot()), 5000) << "Low and High draw differently";
}

// The animator's state poses the farmer's model: carrying holds the right arm out where the
// carried things hang; and a playing particle system shows its particles.
TEST_F(LevelWindow, TheFarmersPoseFollowsHerControllerAndParticlesShow) {
    StartLevel(1);
    Play(1);
    desktop::FramePixels handsFree = Shot();
    Animator& animator = *Object("/GamePlay/Player").GetComponent<Animator>();
    animator.SetRuntimeAnimatorController(engine.assets().Find<RuntimeAnimatorController>("farmer_carry"));
    EXPECT_GT(ChangedPixels(handsFree, Shot()), 150) << "the carrying pose differs from the idle one";

    GameObject& cutter = Object("/GamePlay/Player/GrassCutter");
    cutter.SetActive(true);
    auto& clippings = *cutter.GetComponent<ParticleSystem>();
    clippings.Play();
    Play(0.5);
    desktop::FramePixels flying = Shot();
    clippings.SetEnabled(false);
    EXPECT_GT(ChangedPixels(flying, Shot()), 30) << "the grass clippings are drawn";
}

// `--level N` never passes through the main menu, which applies the stored choice too.
TEST_F(LevelWindow, ALevelStartedDirectlyTakesTheStoredQualityChoice) {
    const struct {
        std::optional<int> stored;
        int level;
    } cases[] = {{std::nullopt, 1}, {0, 1}, {2, 3}};
    for (const auto& c : cases) {
        if (c.stored) host.prefs().SetInt(StoredKeys::kQuality, *c.stored);
        engine.application().qualityLevel = 5;
        StartPlay(engine, 1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.stored.value_or(-1);
    }
}

TEST_F(LevelWindow, LosingFocusPausesTheWindowAndLetsGoOfTheKeys) {
    StartLevel(1);
    Key(SDLK_w, true);
    Play(0.1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->sdl());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Play(0.1);
    EXPECT_FALSE(window->active());
    // No key-up was queued for W, so the axis can return to 0 only if losing focus releases held
    // keys.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    // SDL copies a pushed event into its queue, so the same struct can be altered and pushed
    // again.
    SDL_PushEvent(&e);
    window->HandleEvents();
    EXPECT_TRUE(window->active());
}

}  // namespace
}  // namespace furrow
