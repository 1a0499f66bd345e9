#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ScriptRunner.h"
#include "WindowPlay.h"

using namespace furrow;

int main(int argc, char** argv) {
    std::string error;
    auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "furrow: " << error << "\n" << UsageText();
        return 2;
    }
    if (line->command.empty()) {
        if (WindowAvailable()) return PlayInWindow(*line);
        if (line->screenshot) {
            std::cerr << "furrow: --screenshot needs a display\n";
            return 2;
        }
        // The headless play-through comes later; until then the usage is the answer.
        std::cout << UsageText();
        return 0;
    }
    if (line->command == "script") {
        if (line->arguments.empty()) {
            std::cerr << "furrow: script needs at least one FILE\n" << UsageText();
            return 2;
        }
        return ScriptRunner(line->host, std::cout, std::cerr).Run(line->arguments);
    }
    if (line->command == "autoplay" || line->command == "validate") {
        std::cerr << "furrow: " << line->command << " is not available in this build yet\n";
        return 2;
    }
    std::cerr << "furrow: unknown command " << line->command << "\n" << UsageText();
    return 2;
}
