#include "WindowPlay.h"

#include <iostream>
#include <random>

#include "DataDirectory.h"
#include "Guide.h"
#include "RecordingWriter.h"
#include "StateHash.h"
#include "WindowSettings.h"

#include "desktop/RunWindow.h"
#include "desktop/Window.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "scripts/LevelManges.h"
#include "scripts/StoredKeys.h"

namespace furrow {
// The first button of a key's list that is shown is pressed.
std::vector<desktop::ButtonKey> GameButtonKeys() {
    const std::vector<std::string> pickUp = {"/GamePlay/Hud/ItemPickButton"};
    // Escape closes the topmost pop-up first, then steps back a page; in a level it pauses and resumes.
    const std::vector<std::string> back = {
        "/CrossPromotion/Canvas/InterstitialAd/AdHolder/CloseButton",
        "/MainMenu/Canvas/LevelSelectionPanel/ExitPanel/Box/NoButton",
        "/MainMenu/Canvas/ExitPanel/Box/NoButton",
        "/MainMenu/Canvas/RewardedAdPanel/Box/CloseButton",
        "/MainMenu/Canvas/LessCoinPanel/Box/CloseButton",
        "/MainMenu/Canvas/SettingsPanel/CloseButton",
        "/MainMenu/Canvas/WelcomeGiftPanel/Box/CloseButton",
        "/GamePlay/Panels/EnoughPanel/Close",
        "/GamePlay/Panels/GrassOffer/Close",
        "/MainMenu/Canvas/LevelSelectionPanel/BackButton",
        "/MainMenu/Canvas/ProfileNamePanel/BackButton",
        "/MainMenu/Canvas/ProfileFlagPanel/BackButton",
        "/GamePlay/Panels/PausePanel/ResumeButton",
        "/GamePlay/canves/PauseButton",
        "/GamePlay/RccCanves/PauseButton",
    };
    const std::vector<std::string> pause = {
        "/GamePlay/Panels/PausePanel/ResumeButton",
        "/GamePlay/canves/PauseButton",
        "/GamePlay/RccCanves/PauseButton",
    };
    return {{KeyCode::Space, pickUp}, {KeyCode::GamepadA, pickUp}, {KeyCode::Escape, back},
            {KeyCode::GamepadB, back},  {KeyCode::GamepadStart, pause}};
}

const char* KeyHintText() {
    return "Walk: WASD / arrows / left stick    Turn the view: Q E / drag / right stick    Zoom: wheel    "
           "Pick up: Space / A    Pause: Esc / Start";
}

bool WindowAvailable() { return desktop::Window::DisplayAvailable(); }

void StartPlay(Engine& engine, std::optional<int> level) {
    // The stored choice picks the window's render profile from the first frame: the main menu
    // applies it again, but a level started from the command line never passes through the menu.
    engine.application().qualityLevel = engine.services().preferences().GetInt(StoredKeys::kQuality, 0) + 1;
    if (level) {
        LevelManges::Levelnumber = *level;
        engine.LoadSceneNow("GamePlay");
    } else {
        engine.LoadSceneNow(engine.buildList().front());
    }
}

RecordingHeader RecordingStart(GameHost& host, const HostOptions& options, std::optional<int> level) {
    RecordingHeader header;
    header.seed = options.seed.value_or(0);
    header.level = level;
    header.offline = options.offline;
    header.screenWidth = host.engine().screen().width;
    header.screenHeight = host.engine().screen().height;
    header.store = host.prefs().Entries();
    return header;
}

int PlayInWindow(const CommandLine& line) {
    HostOptions options = line.host;
    std::optional<RecordingWriter> recording;
    if (line.record) {
        recording.emplace(*line.record);
        if (!recording->ok()) {
            std::cerr << "furrow: the recording cannot be written to " << line.record->string() << "\n";
            return 2;
        }
        // A replay starts from the same seed; network answers are not recorded, so none are asked.
        if (!options.seed) options.seed = std::random_device{}();
        options.network = false;
    }
    // The window paces the fixed 1/60 s game step against wall time itself.
    std::optional<GameHost> played;
    try {
        played.emplace(options, HostMode::Game);
    } catch (const DirectoryInUse& e) {
        std::cerr << "furrow: " << e.what() << "\n";
        desktop::Window::ShowError(std::string(e.what()) + ".");
        return 1;
    }
    GameHost& host = *played;
    desktop::WindowOptions window;
    window.buttonKeys = GameButtonKeys();
    // A tool run (--screenshot) opens the same window on every machine and remembers nothing.
    const std::optional<std::filesystem::path> settingsDir =
        line.screenshot ? std::nullopt : line.host.dataDir ? line.host.dataDir : DefaultConfigDirectory();
    WindowSettings settings = settingsDir ? LoadWindowSettings(*settingsDir) : WindowSettings{};
    window.width = line.windowWidth.value_or(settings.width);
    window.height = line.windowHeight.value_or(settings.height);
    if (!line.windowWidth) {
        window.x = settings.x;
        window.y = settings.y;
    }
    window.fullscreen = line.fullscreen || (!line.windowWidth && settings.fullscreen);
    Guide guide;
    window.guide = [&] { return guide.Mark(host.engine()); };
    window.keyHint = {KeyHintText(), {"/GamePlay/Panels/PausePanel"}, "/GamePlay/canves", !settings.hinted};
    window.ads = &host.ads();
    window.screenshotDir = host.dataDir();
    window.icon = host.contentDir() / "icon.png";
    desktop::RunOptions run{line.screenshot, line.after, recording ? &*recording : nullptr};
    if (settingsDir)
        run.closing = [&](const desktop::Window& shown) {
            const desktop::Window::Placement p = shown.placement();
            settings = {p.width, p.height, p.x, p.y, p.fullscreen, settings.hinted || shown.firstHintShown()};
            SaveWindowSettings(*settingsDir, settings);
        };
    Engine& engine = host.engine();
    int status = desktop::RunWindow(engine, window, run, [&] {
        if (recording) recording->Begin(RecordingStart(host, options, line.level));
        StartPlay(engine, line.level);
    });
    if (!recording || !recording->begun()) return status;
    recording->Finish();
    std::cout << StateHashLine(StateText(engine, host.prefs())) << "\n";
    if (!recording->ok()) {
        std::cerr << "furrow: the recording could not be written in full to " << line.record->string() << "\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace furrow
