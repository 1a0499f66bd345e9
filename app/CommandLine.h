#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameHost.h"

namespace furrow {

/// The game's levels are 1 to kLevels.
constexpr int kLevels = 9;

/// A parsed command line: the command word, its own arguments and the common options.
struct CommandLine {
    /// Empty when no command was given (play).
    std::string command;
    std::vector<std::string> arguments;
    HostOptions host;
    /// autoplay --level N; the window starts in level N (1 to kLevels)
    std::optional<int> level;
    /// --screenshot FILE: the window writes its frame there and ends
    std::optional<std::filesystem::path> screenshot;
    /// --after SECONDS: game time before the screenshot
    double after = 0;
    /// --record FILE: the window writes its input there (a replayable recording)
    std::optional<std::filesystem::path> record;
    /// --window WxH: the window's size (remembered otherwise); --fullscreen: start fullscreen
    std::optional<int> windowWidth, windowHeight;
    bool fullscreen = false;
    /// autoplay --by-guide: the bot steers only by what the on-screen guide shows
    bool byGuide = false;
    /// replay --state: print the state's canonical text before its hash
    bool state = false;
    /// --help or -h; --version
    bool help = false;
    bool version = false;
};

/// GNU syntax: options stand anywhere after the program name, a value follows its option as the
/// next word or after `=` (`--data-dir=DIR`), and `--` makes every later word a command or an
/// argument. Without --content the content is the installed one (DefaultContentDirectory). On a
/// bad option, an option given twice or meant for another command, or an argument the command
/// takes none of, returns nothing and sets error to one line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text `furrow --help` prints (the man page is made from it too).
const char* UsageText();
/// "furrow 0.1" with the copyright and licence lines.
const char* VersionText();
/// Writes "furrow: WHAT" and the pointer to --help on err; returns the status of a bad command
/// line, 2.
int UsageError(std::ostream& err, const std::string& what);

}  // namespace furrow
