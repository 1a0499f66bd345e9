#include "FrameChecks.h"
#include "WindowFixture.h"
#include "platform/InputField.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

constexpr const char* kMenu = "/MainMenu/Canvas/MenuPanel";
constexpr const char* kNameField = "/MainMenu/Canvas/ProfileNamePanel/NameField";

class MainMenuWindow : public WindowFixture {
protected:
    /// Launched as a player does, through the consent screen, until the menu's loading is over.
    void Launch() {
        PlayerPrefs::SetString("IsPrivacyAccepted", "Yes");
        StartConsent();
        Play(6.5);
        ASSERT_EQ(engine.activeScene().name(), "MainMenu");
        Play(6.5);
    }
    void ClickOn(const std::string& path) {
        Click(Centre(Widget(path, WidgetKind::Button).rect));
        Play(0.6);
    }
    /// Plays until the object at `path` is shown (a loading panel may come first).
    bool PlayUntilShown(const std::string& path) {
        for (int i = 0; i < 100 && !Object(path).activeInHierarchy(); ++i) Play(0.1);
        return Object(path).activeInHierarchy();
    }
};

TEST_F(MainMenuWindow, AReturningPlayerClosesTheGiftAndSeesTheMenu) {
    PlayerPrefs::SetInt("CreateProfile", 1);
    Launch();
    ASSERT_TRUE(Object("/MainMenu/Canvas/WelcomeGiftPanel").activeInHierarchy());
    Key(SDLK_ESCAPE, true);  // closes the pop-up as its close button does
    Key(SDLK_ESCAPE, false);
    Play(0.6);
    EXPECT_FALSE(Object("/MainMenu/Canvas/WelcomeGiftPanel").activeInHierarchy());
    ASSERT_TRUE(Object(kMenu).activeInHierarchy());
    Play(1);

    desktop::FramePixels frame = Shot();
    EXPECT_GT(DistinctColours(frame), 20u);
    for (const char* button : {"PlayButton", "ProfileButton", "SettingsButton", "QuitButton"}) {
        DrawnWidget image = Widget(std::string(kMenu) + "/" + button, WidgetKind::Image);
        EXPECT_GT(ShareOf(frame, image.rect, image.color), 0.4) << button;
    }
    DrawnWidget title = Widget(std::string(kMenu) + "/Title", WidgetKind::Text);
    ASSERT_FALSE(title.text.empty());
    EXPECT_GT(CountOf(frame, title.rect, title.color), 100);
}

// A first-run player takes the first avatar and flag, then types a name into the field.
TEST_F(MainMenuWindow, AFirstRunPlayerTypesAProfileName) {
    Launch();
    ClickOn("/MainMenu/Canvas/ProfileAvatarPanel/NextButton");
    ASSERT_TRUE(PlayUntilShown("/MainMenu/Canvas/ProfileFlagPanel"));
    Play(0.6);
    ClickOn("/MainMenu/Canvas/ProfileFlagPanel/NextButton");
    ASSERT_TRUE(PlayUntilShown("/MainMenu/Canvas/ProfileNamePanel"));
    Play(0.6);

    Click(Centre(Widget(kNameField, WidgetKind::InputField).rect));
    TypeText("Zainab");
    TypeText("é");
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_BACKSPACE, false);
    Key(SDLK_w, true);  // a letter key types, it does not walk
    Key(SDLK_w, false);
    Play(0.2);
    auto& field = *Object(kNameField).GetComponent<InputField>();
    EXPECT_EQ(field.text(), "Zainab");

    desktop::FramePixels frame = Shot();
    DrawnWidget drawn = Widget(kNameField, WidgetKind::InputField);
    EXPECT_EQ(drawn.text, "Zainab");
    EXPECT_GT(CountOf(frame, drawn.rect, Color{0.1f, 0.1f, 0.1f, 1}), 50);
}

}  // namespace
}  // namespace furrow
