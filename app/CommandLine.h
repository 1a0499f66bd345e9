#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameHost.h"

namespace furrow {

/// A parsed command line: the command word, its own arguments and the common options.
struct CommandLine {
    /// Empty when no command was given (play).
    std::string command;
    std::vector<std::string> arguments;
    HostOptions host;
    /// autoplay --level N; the window starts in level N
    std::optional<int> level;
    /// --screenshot FILE: the window writes its frame there and ends
    std::optional<std::filesystem::path> screenshot;
    /// --after SECONDS: game time before the screenshot
    double after = 0;
    /// --record FILE: the window writes its input there (a replayable recording)
    std::optional<std::filesystem::path> record;
    /// replay --state: print the state's canonical text before its hash
    bool state = false;
    /// --help or -h; --version
    bool help = false;
    bool version = false;
};

/// Options may stand anywhere after the program name. On a bad option returns nothing and sets error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text `furrow --help` prints, and a bad command line after its error.
const char* UsageText();
/// "furrow 0.1": the project's version.
const char* VersionText();

}  // namespace furrow
