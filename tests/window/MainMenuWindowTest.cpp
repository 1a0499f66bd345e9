#include "FrameChecks.h"
#include "WindowFixture.h"
#include "platform/InputField.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

constexpr const char* kMenu = "/MainMenu/Canvas/MenuPanel";
constexpr const char* kNameField = "/MainMenu/Canvas/ProfileNamePanel/NameField";
constexpr const char* kShop = "/MainMenu/Canvas/ShopPanel";
constexpr const char* kDresses = "/MainMenu/Canvas/ShopPanel/ItemsPanels/DressItems/Buttons";
constexpr const char* kLevels = "/MainMenu/Canvas/LevelSelectionPanel/Levels";
/// What marks a choice: a frame of this colour around the chosen tile.
constexpr Color kFrame{1, 0.835f, 0.31f, 1};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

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
    /// A returning player past the welcome gift and the play button's loading, in the shop.
    void OpenShop() {
        PlayerPrefs::SetInt("CreateProfile", 1);
        Launch();
        ClickOn("/MainMenu/Canvas/WelcomeGiftPanel/Box/CloseButton");
        ClickOn(std::string(kMenu) + "/PlayButton");
        ASSERT_TRUE(PlayUntilShown(kShop));
        Play(0.5);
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

// The shop's model stands beside the item grid, not behind it, and wears the dress tapped.
TEST_F(MainMenuWindow, TheShopPreviewsATappedDressOnItsModelWithTheBalanceInView) {
    PlayerPrefs::SetInt("coin", 1234);
    PlayerPrefs::SetString("skin1", "Unlocked");  // owned: the SELECT button stays as it is
    OpenShop();
    const Rect grid = Widget(std::string(kShop) + "/ItemsPanels/DressItems", WidgetKind::Image).rect;
    const float right = grid.x + grid.width;
    const Rect beside{right, 0, static_cast<float>(window->width()) - right, static_cast<float>(window->height())};
    GameObject& model = Object(std::string(kShop) + "/ShopModel");
    ASSERT_TRUE(model.activeInHierarchy());

    desktop::FramePixels before = Shot();
    model.SetActive(false);
    EXPECT_GT(CountChanged(before, Shot(), beside), 10000) << "the model shows beside the grid";
    model.SetActive(true);
    ClickOn(std::string(kDresses) + "/Item1");
    EXPECT_GT(CountChanged(before, Shot(), beside), 3000) << "the model wears the new dress";

    DrawnWidget balance = Widget(std::string(kShop) + "/CoinBadge/Coin", WidgetKind::Text);
    EXPECT_EQ(balance.text, "1234");
    EXPECT_GT(CountOf(before, balance.rect, balance.color), 50);
}

// Number, lock and PLAY each keep their own place on a tile, and the highest open one is framed,
// not tinted: its PLAY badge keeps its colour.
TEST_F(MainMenuWindow, LevelTilesShowTheirNumberLockAndPlayApart) {
    PlayerPrefs::SetInt("UnlockedLevelNumber", 2);
    OpenShop();
    ClickOn(std::string(kShop) + "/SelectButton");
    ASSERT_TRUE(PlayUntilShown("/MainMenu/Canvas/LevelSelectionPanel"));
    Play(0.5);
    desktop::FramePixels frame = Shot();
    const std::string open = std::string(kLevels) + "/Level2", locked = std::string(kLevels) + "/Level3";
    DrawnWidget number = Widget(open + "/Number", WidgetKind::Text);
    DrawnWidget play = Widget(open + "/Current", WidgetKind::Image);
    DrawnWidget playLabel = Widget(open + "/Current/Label", WidgetKind::Text);
    DrawnWidget lock = Widget(locked + "/Lock", WidgetKind::Image);
    EXPECT_FALSE(Overlap(number.rect, play.rect));
    EXPECT_FALSE(Overlap(Widget(locked + "/Number", WidgetKind::Text).rect, lock.rect));
    EXPECT_GT(CountOf(frame, number.rect, number.color), 100);
    EXPECT_GT(ShareOf(frame, play.rect, play.color), 0.3);
    EXPECT_GT(CountOf(frame, playLabel.rect, playLabel.color), 50);
    const Rect glow = Widget(open + "/Glow", WidgetKind::Image).rect;
    EXPECT_GT(CountOf(frame, {glow.x, glow.y, glow.width, 6}, kFrame, 12), glow.width * 3) << "a frame under the tile";
    EXPECT_GT(CountOf(frame, lock.rect, Color{0.96f, 0.77f, 0.26f, 1}, 20), 200) << "the lock icon";
}

// A chosen avatar keeps its picture; a frame around it shows the choice.
TEST_F(MainMenuWindow, TheChosenAvatarKeepsItsPictureInsideAFrame) {
    Launch();
    const std::string avatar = "/MainMenu/Canvas/ProfileAvatarPanel/Avatars/Avatar2";
    const Rect picture = Widget(avatar, WidgetKind::Image).rect;
    desktop::FramePixels before = Shot();
    ClickOn(avatar);
    ASSERT_TRUE(Object(avatar + "/AvatarGlow").activeInHierarchy());
    desktop::FramePixels after = Shot();
    EXPECT_LT(CountChanged(before, after, picture), picture.width * picture.height / 50);
    const Rect frame = Widget(avatar + "/AvatarGlow", WidgetKind::Image).rect;
    EXPECT_GT(CountOf(after, {frame.x, frame.y, frame.width, 6}, kFrame, 12), frame.width * 3);
}

}  // namespace
}  // namespace furrow
