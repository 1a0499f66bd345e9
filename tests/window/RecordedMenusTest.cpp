// A first run through the menus on the mouse and the keyboard, recorded by the window: the replay
// must land every click on the same widget and every typed letter in the same field.

#include <gtest/gtest.h>

#include "RecordingWriter.h"
#include "StateHash.h"
#include "WindowFixture.h"
#include "app/FurrowProcess.h"
#include "platform/Scene.h"

namespace furrow {
namespace {
using apptest::RunFurrow;
using test::ScratchDir;

constexpr const char* kCanvas = "/MainMenu/Canvas/";

class RecordedMenus : public WindowFixture {
protected:
    ScratchDir dir;
    std::filesystem::path file = dir.path() / "menus.rec";
    RecordingWriter writer{file};

    void StartRecorded() {
        HostOptions options = ShippedContent();
        options.seed = GameHost::kScenarioSeed;  // what this scenario host was seeded with
        writer.Begin(RecordingStart(host, options, std::nullopt));
        StartPlay(engine, std::nullopt);
        window->feed().SetRecorder(&writer);
    }
    void PlayRecorded(double seconds) {
        for (long long i = 0, n = std::llround(seconds * 60); i < n; ++i) {
            window->HandleEvents();
            engine.Frame();
            writer.Step();
        }
    }
    bool PlayUntilShown(const std::string& path) {
        for (int i = 0; i < 200; ++i) {
            for (Scene* scene : engine.loadedScenes())
                if (GameObject* o = scene->Find(path); o && o->activeInHierarchy()) return true;
            PlayRecorded(0.1);
        }
        return false;
    }
    void ClickOn(const std::string& path, WidgetKind kind = WidgetKind::Button) {
        ASSERT_TRUE(PlayUntilShown(path)) << path;
        PlayRecorded(0.6);  // the panel slides in
        Vector2 at = Centre(Widget(path, kind).rect);
        Mouse(SDL_MOUSEMOTION, at);
        Click(at);
        PlayRecorded(0.3);
    }
};

TEST_F(RecordedMenus, AFirstRunThroughTheMenusReplaysToTheWindowsState) {
    StartRecorded();
    ClickOn("/Consent/Canvas/PrivacyPanel/AcceptButton");
    ClickOn(std::string(kCanvas) + "ProfileAvatarPanel/NextButton");
    ClickOn(std::string(kCanvas) + "ProfileFlagPanel/NextButton");
    ClickOn(std::string(kCanvas) + "ProfileNamePanel/NameField", WidgetKind::InputField);
    TypeText("Zainab");
    TypeText("é");
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_BACKSPACE, false);
    PlayRecorded(0.2);
    ClickOn(std::string(kCanvas) + "ProfileNamePanel/SubmitButton");
    ASSERT_TRUE(PlayUntilShown(std::string(kCanvas) + "WelcomeGiftPanel"));
    PlayRecorded(0.6);
    Key(SDLK_ESCAPE, true);  // closes the gift as its close button does
    Key(SDLK_ESCAPE, false);
    PlayRecorded(1);
    writer.Finish();
    ASSERT_TRUE(writer.ok());

    const std::string state = StateText(engine, host.prefs());
    ASSERT_NE(state.find("\"Zainab\""), std::string::npos) << "the typed name is not in the store";
    auto replay = RunFurrow({"replay", file.string()}, dir);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, StateHashLine(state) + "\n");
    const std::string text = apptest::ReadAll(file);
    for (const char* line : {"\npress ", "\nrelease ", "\ntext \"Zainab\"\n", "\ndown Escape\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace furrow
