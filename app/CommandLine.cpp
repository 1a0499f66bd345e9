#include "CommandLine.h"

#include "ParseWhole.h"

namespace furrow {

const char* VersionText() { return "furrow " FURROW_VERSION "\n"; }

const char* UsageText() {
    return "usage:\n"
           "  furrow                       play in a window; without a display, play all nine levels\n"
           "                               headless, as autoplay does\n"
           "  window options: --level N (start in level N)  --screenshot FILE [--after SECONDS]\n"
           "                  --record FILE (write the input for `furrow replay`; plays without network)\n"
           "  furrow autoplay [--level N]  a bot plays the levels through real trigger contacts and button presses\n"
           "  furrow script FILE...        run scenario scripts headless\n"
           "  furrow validate [SCENE...]   check the shipped scenes (or the files named) against what the\n"
           "                               components need; one line per problem, status 1 when any\n"
           "  furrow replay FILE [--state] play a recording headless on the virtual clock in a fresh\n"
           "                               data directory and print its final state hash (--state: the\n"
           "                               hashed text too)\n"
           "  furrow --help | --version\n"
           "common options:\n"
           "  --data-dir DIR   where the preference store, analytics and crash reports live\n"
           "                   (default $XDG_DATA_HOME/furrow; scenarios get a fresh temporary one)\n"
           "  --seed N         seed of the random generator\n"
           "  --offline        report no internet connection\n"
           "  --feed URL       house-ad feed address\n"
           "  --content DIR    scenes and assets to load (default: the built-in content)\n"
           "  --audio-out FILE.wav  write the mixed sound there, in game time (16-bit PCM, 48 kHz stereo)\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    line.host.contentDir = FURROW_CONTENT_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            // "--data-dir --offline" lacks the directory; it is not one named "--offline".
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--offline") line.host.offline = true;
        else if (a == "--help" || a == "-h") line.help = true;
        else if (a == "--version") line.version = true;
        else if (a == "--state") line.state = true;
        else if (a == "--data-dir" || a == "--content" || a == "--feed" || a == "--seed" || a == "--level" ||
                   a == "--screenshot" || a == "--after" || a == "--record" || a == "--audio-out") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (a == "--data-dir") line.host.dataDir = *v;
            else if (a == "--content") line.host.contentDir = *v;
            else if (a == "--feed") line.host.feedUrl = *v;
            else if (a == "--screenshot") line.screenshot = *v;
            else if (a == "--record") line.record = *v;
            else if (a == "--audio-out") line.host.audioOut = *v;
            else if (a == "--after") {
                double after = 0;
                if (!ParseWhole(*v, after) || !(after >= 0 && after <= 86400)) {
                    error = "--after needs a number of seconds, got \"" + *v + "\"";
                    return std::nullopt;
                }
                line.after = after;
            }
            else if (a == "--seed") {
                unsigned seed = 0;
                if (!ParseWhole(*v, seed)) {
                    error = "--seed needs a whole number, got \"" + *v + "\"";
                    return std::nullopt;
                }
                line.host.seed = seed;
            } else {
                int level = 0;
                if (!ParseWhole(*v, level)) {
                    error = "--level needs a whole number, got \"" + *v + "\"";
                    return std::nullopt;
                }
                line.level = level;
            }
        } else if (a.size() > 1 && a.front() == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (line.command.empty()) line.command = a;
        else line.arguments.push_back(a);
    }
    return line;
}

}  // namespace furrow
