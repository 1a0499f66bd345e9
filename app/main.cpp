#include <iostream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "CommandLine.h"
#include "Replay.h"
#include "ScriptRunner.h"
#include "ValidateCommand.h"
#include "WindowPlay.h"
#include "platform/UrlOpener.h"

using namespace furrow;

int main(int argc, char** argv) {
    std::string error;
    auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "furrow: " << error << "\n" << UsageText();
        return 2;
    }
    if (line->help) {
        std::cout << UsageText();
        return 0;
    }
    if (line->version) {
        std::cout << VersionText();
        return 0;
    }
    if (line->record && !line->command.empty()) {
        std::cerr << "furrow: --record records window play; it takes no command\n";
        return 2;
    }
    if (line->command.empty()) {
        if (WindowAvailable()) {
            // The one run that opens links in the browser; every other logs them.
            UrlOpener::SetLauncher(UrlOpener::LaunchXdgOpen);
            return PlayInWindow(*line);
        }
        if (line->screenshot || line->record) {
            std::cerr << "furrow: " << (line->screenshot ? "--screenshot" : "--record") << " needs a display\n";
            return 2;
        }
        // Without a display, playing the game means watching the bot play every level.
        return RunAutoplay(*line, std::cout, std::cerr);
    }
    if (line->command == "autoplay") return RunAutoplay(*line, std::cout, std::cerr);
    if (line->command == "script") {
        if (line->arguments.empty()) {
            std::cerr << "furrow: script needs at least one FILE\n" << UsageText();
            return 2;
        }
        return ScriptRunner(line->host, std::cout, std::cerr).Run(line->arguments);
    }
    if (line->command == "replay") return RunReplay(*line, std::cout, std::cerr);
    if (line->command == "validate") return RunValidate(line->host, line->arguments, std::cout, std::cerr);
    std::cerr << "furrow: unknown command " << line->command << "\n" << UsageText();
    return 2;
}
