#include "WindowPlay.h"

#include <iostream>

#include "desktop/RunWindow.h"
#include "desktop/Window.h"
#include "scripts/LevelManges.h"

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
        "/MainMenu/Canvas/LevelSelectionPanel/BackButton",
        "/MainMenu/Canvas/ProfileNamePanel/BackButton",
        "/MainMenu/Canvas/ProfileFlagPanel/BackButton",
        "/GamePlay/Panels/PausePanel/ResumeButton",
        "/GamePlay/canves/PauseButton",
    };
    return {{KeyCode::Space, pickUp}, {KeyCode::E, pickUp}, {KeyCode::Escape, back}};
}

bool WindowAvailable() { return desktop::Window::DisplayAvailable(); }

int PlayInWindow(const CommandLine& line) {
    if (line.level && (*line.level < 1 || *line.level > 9)) {
        std::cerr << "furrow: --level needs a level from 1 to 9, got " << *line.level << "\n";
        return 2;
    }
    // The window paces the fixed 1/60 s game step against wall time itself.
    GameHost host(line.host, HostMode::Game, ClockKind::Virtual);
    desktop::WindowOptions window;
    window.buttonKeys = GameButtonKeys();
    window.ads = &host.ads();
    window.screenshotDir = host.dataDir();
    desktop::RunOptions run{line.screenshot, line.after};
    Engine& engine = host.engine();
    return desktop::RunWindow(engine, window, run, [&] {
        if (line.level) {
            LevelManges::Levelnumber = *line.level;
            engine.LoadSceneNow("GamePlay");
        } else {
            engine.LoadSceneNow(engine.buildList().front());
        }
    });
}

}  // namespace furrow
