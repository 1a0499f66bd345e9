#include "CommandLine.h"

#include <algorithm>
#include <string_view>

#include "ContentDirectory.h"
#include "ParseWhole.h"

namespace furrow {
namespace {
constexpr std::string_view kFlags[] = {"--offline", "--help", "--version", "--state", "--fullscreen", "--by-guide"};
constexpr std::string_view kValued[] = {"--data-dir",   "--content", "--feed",   "--seed",      "--level",
                                        "--screenshot", "--after",   "--record", "--audio-out", "--window"};
// The window's smallest size; --window asks for no less.
constexpr int kMinWidth = 960, kMinHeight = 540, kMaxSide = 16384;

template <std::size_t N>
bool OneOf(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

void SetFlag(CommandLine& line, std::string_view name) {
    if (name == "--offline") line.host.offline = true;
    else if (name == "--help") line.help = true;
    else if (name == "--version") line.version = true;
    else if (name == "--fullscreen") line.fullscreen = true;
    else if (name == "--by-guide") line.byGuide = true;
    else line.state = true;
}

/// Stores a valued option; false with error set when the value does not fit.
bool SetValue(CommandLine& line, std::string_view name, const std::string& v, std::string& error) {
    auto refuse = [&](const std::string& needs) {
        error = std::string(name) + " needs " + needs + ", got \"" + v + "\"";
        return false;
    };
    if (name == "--data-dir") line.host.dataDir = v;
    else if (name == "--content") line.host.contentDir = v;
    else if (name == "--feed") line.host.feedUrl = v;
    else if (name == "--screenshot") line.screenshot = v;
    else if (name == "--record") line.record = v;
    else if (name == "--audio-out") line.host.audioOut = v;
    else if (name == "--window") {
        const std::size_t x = v.find('x');
        int w = 0, h = 0;
        if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) ||
            w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
            return refuse("a size WxH of at least 960x540");
        line.windowWidth = w;
        line.windowHeight = h;
    } else if (name == "--after") {
        double after = 0;
        if (!ParseWhole(v, after) || !(after >= 0 && after <= 86400)) return refuse("a number of seconds");
        line.after = after;
    } else if (name == "--seed") {
        unsigned seed = 0;
        if (!ParseWhole(v, seed)) return refuse("a whole number");
        line.host.seed = seed;
    } else {
        int level = 0;
        if (!ParseWhole(v, level)) return refuse("a whole number");
        if (level < 1 || level > kLevels) return refuse("a level from 1 to " + std::to_string(kLevels));
        line.level = level;
    }
    return true;
}
// The options that belong to one command (or to play, without one); the common ones go with all.
bool BelongsTo(std::string_view option, const std::string& command) {
    if (option == "--screenshot" || option == "--after" || option == "--record" || option == "--window" ||
        option == "--fullscreen")
        return command.empty();
    // Without a display, play is the bot's.
    if (option == "--level" || option == "--by-guide") return command.empty() || command == "autoplay";
    if (option == "--state") return command == "replay";
    return true;
}

// An option for another command, or an argument a command takes none of, would be ignored
// without a word; it is refused instead.
bool Fits(const CommandLine& line, const std::vector<std::string>& given, std::string& error) {
    for (const std::string& option : given)
        if (!BelongsTo(option, line.command)) {
            error = line.command.empty() ? option + " belongs to a command; play takes only window and common options"
                                         : option + " is not an option of " + line.command;
            return false;
        }
    const bool takesArguments = line.command == "script" || line.command == "validate" || line.command == "replay";
    if (!line.command.empty() && !takesArguments && !line.arguments.empty()) {
        error = line.command + " takes no arguments, got \"" + line.arguments.front() + "\"";
        return false;
    }
    if (line.command == "replay" && line.arguments.size() > 1) {
        error = "replay takes one FILE, got \"" + line.arguments[1] + "\" as well";
        return false;
    }
    return true;
}

}  // namespace

const char* VersionText() {
    return "furrow " FURROW_VERSION
           "\n"
           "Copyright (c) 2027 The Furrow developers\n"
           "Licence MIT: free to use, change and share; there is no warranty.\n";
}

const char* UsageText() {
    return "usage: furrow [OPTION...] [COMMAND [ARGUMENT...]]\n"
           "  furrow                       play in a window; without a display, play all nine levels\n"
           "                               headless, as autoplay does\n"
           "  furrow autoplay [--level N] [--by-guide]\n"
           "                               a bot plays the levels through real trigger contacts and button presses;\n"
           "                               --by-guide: steering only by what the on-screen guide shows, beside\n"
           "                               the plain bot's time (the walking levels without --level)\n"
           "  furrow script FILE...        run scenario scripts headless\n"
           "  furrow validate [SCENE...]   check the shipped scenes (or the files named) against what the\n"
           "                               components need; one line per problem, status 1 when any\n"
           "  furrow replay FILE           play a recording headless on the virtual clock in a fresh\n"
           "                               data directory and print its final state hash (--state: the\n"
           "                               hashed text too)\n"
           "  furrow --help | --version\n"
           "window options:\n"
           "  --level N          start in level N\n"
           "  --screenshot FILE  write the frame there as a PNG and quit\n"
           "  --after SECONDS    game time before the screenshot\n"
           "  --record FILE      write the input for `furrow replay`; plays without network\n"
           "  --window WxH       the window's size (at least 960x540; otherwise the last one)\n"
           "  --fullscreen       start fullscreen (F11 toggles it)\n"
           "common options:\n"
           "  --data-dir DIR   where the preference store, analytics and crash reports live\n"
           "                   (default $XDG_DATA_HOME/furrow; scenarios get a fresh temporary one)\n"
           "  --seed N         seed of the random generator\n"
           "  --offline        report no internet connection\n"
           "  --feed URL       house-ad feed address\n"
           "  --content DIR    scenes and assets to load (default: the installed content)\n"
           "  --audio-out FILE.wav  write the mixed sound there in game time (16-bit PCM, 48 kHz stereo)\n"
           "options take `--name value` or `--name=value`; `--` ends them\n";
}

int UsageError(std::ostream& err, const std::string& what) {
    err << "furrow: " << what << "\nTry 'furrow --help'.\n";
    return 2;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    std::vector<std::string> given;  // each option once
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is a word like any other (a file name by convention).
        if (optionsEnded || a.size() < 2 || a.front() != '-') {
            if (line.command.empty()) line.command = a;
            else line.arguments.push_back(a);
            continue;
        }
        const std::size_t equals = a.starts_with("--") ? a.find('=') : std::string::npos;
        const std::string name = a == "-h" ? "--help" : a.substr(0, equals);
        if ((OneOf(kFlags, name) || OneOf(kValued, name)) &&
            std::find(given.begin(), given.end(), name) != given.end()) {
            error = name + " is given twice";
            return std::nullopt;
        }
        if (OneOf(kFlags, name) || OneOf(kValued, name)) given.push_back(name);
        if (OneOf(kFlags, name)) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return std::nullopt;
            }
            SetFlag(line, name);
        } else if (OneOf(kValued, name)) {
            std::string value;
            if (equals != std::string::npos) value = a.substr(equals + 1);
            // "--data-dir --offline" lacks the directory; it is not one named "--offline".
            else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
            if (value.empty()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            if (!SetValue(line, name, value, error)) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!line.help && !line.version && !Fits(line, given, error)) return std::nullopt;
    if (line.host.contentDir.empty()) line.host.contentDir = DefaultContentDirectory();
    return line;
}

}  // namespace furrow
