#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "CommandLine.h"
#include "ContentDirectory.h"
#include "DataDirectory.h"
#include "Replay.h"
#include "ScriptRunner.h"
#include "ValidateCommand.h"
#include "WindowPlay.h"
#include "platform/UrlOpener.h"

using namespace furrow;

namespace {

int RunCommand(const CommandLine& line) {
    if (line.command.empty()) {
        if (WindowAvailable()) {
            // The one run that opens links in the browser; every other logs them.
            UrlOpener::SetLauncher(UrlOpener::LaunchXdgOpen);
            return PlayInWindow(line);
        }
        if (line.screenshot || line.record)
            return UsageError(std::cerr,
                              std::string(line.screenshot ? "--screenshot" : "--record") + " needs a display");
        // Without a display, playing the game means watching the bot play every level.
        return RunAutoplay(line, std::cout);
    }
    if (line.command == "autoplay") return RunAutoplay(line, std::cout);
    if (line.command == "script") {
        if (line.arguments.empty()) return UsageError(std::cerr, "script needs at least one FILE");
        return ScriptRunner(line.host, std::cout, std::cerr).Run(line.arguments);
    }
    if (line.command == "replay") return RunReplay(line, std::cout, std::cerr);
    if (line.command == "validate") return RunValidate(line.host, line.arguments, std::cout, std::cerr);
    return UsageError(std::cerr, "unknown command " + line.command);
}

}  // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails (and is reported) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) return UsageError(std::cerr, error);
    if (line->help) {
        std::cout << UsageText();
        return 0;
    }
    if (line->version) {
        std::cout << VersionText();
        return 0;
    }
    if (line->host.contentDir.empty()) {
        std::cerr << "furrow: " << NoContentError() << "\n";
        return 2;
    }
    // A run that cannot have its data directory says why in one line.
    try {
        return RunCommand(*line);
    } catch (const DataDirectoryUnavailable& e) {
        std::cerr << "furrow: " << e.what() << "\n";
        return 1;
    }
}
