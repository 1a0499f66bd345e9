/*
 * Runs script files in order, splitting each line into words, finding its command in one shared
 * table and running it against a host created for that file alone. The first fault ends the whole
 * run with its status, so later files are not started. The count of passed expectations is carried
 * from file to file for the closing summary.
 */
#include "ScriptRunner.h"

#include <sstream>

#include "RefResolver.h"
#include "ScriptCommand.h"
#include "ScriptTokenizer.h"
#include "platform/Debug.h"
#include "platform/TextFile.h"

namespace furrow {
namespace {
// Built on the first call and constant afterwards, so the references Lookup returns stay valid.
const ScriptCommandTable& Commands() {
    static const ScriptCommandTable table = [] {
        ScriptCommandTable t;
        AddStateCommands(t);
        AddActionCommands(t);
        AddExpectations(t);
        return t;
    }();
    return table;
}

bool IsGroupWord(const std::string& word) {
    // The map is sorted, so the first key not below "expect " is an expect pair if one exists. The
    // added space keeps a longer single word from matching.
    auto it = Commands().lower_bound(word + " ");
    return it != Commands().end() && it->first.starts_with(word + " ");
}

/// Finds the command a line names (word pairs first) and checks its argument count.
const ScriptCommand& Lookup(const ScriptArgs& words, ScriptArgs& args) {
    const auto& table = Commands();
    std::string name = words[0];
    std::size_t used = 1;
    // For `expect text /Title Hello` the pair is a key, so two words are used and the arguments
    // are /Title and Hello.
    if (words.size() >= 2 && table.count(words[0] + " " + words[1])) {
        name = words[0] + " " + words[1];
        used = 2;
    } else if (!table.count(words[0])) {
        // After a group word the second word is shown too, since that is the likely mistake.
        std::string shown = IsGroupWord(words[0]) && words.size() >= 2 ? words[0] + " " + words[1] : words[0];
        throw ScriptError("unknown command `" + shown + "`");
    }
    const ScriptCommand& command = table.at(name);
    args.assign(words.begin() + static_cast<long>(used), words.end());
    int n = static_cast<int>(args.size());
    // A negative maxArgs switches off the upper limit.
    if (n < command.minArgs || (command.maxArgs >= 0 && n > command.maxArgs))
        throw ScriptError("wrong number of arguments (" + std::to_string(n) + "): usage is `" + name +
                          (*command.arguments ? " " : "") + command.arguments + "`");
    return command;
}
}  // namespace

ScriptRunner::ScriptRunner(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int ScriptRunner::Run(const std::vector<std::string>& files) {
    int passed = 0;
    for (const std::string& file : files)
        if (int status = RunFile(file, passed); status != kPassed) return status;
    out_ << passed << " passed, 0 failed\n";
    return kPassed;
}

int ScriptRunner::RunFile(const std::string& file, int& passed) {
    std::string why;
    auto text = ReadTextFile(file, kMaxScriptBytes, why);
    if (!text) {
        err_ << file << ": cannot be read: " << why << "\n";
        return kScriptError;
    }
    std::istringstream in(*text);
    int number = 0;
    try {
        Debug::ClearCapture();  // before the host starts: its own lines (a damaged store) count too
        GameHost host(options_, HostMode::Scenario, ClockKind::Virtual);
        RefResolver refs(host.engine());
        ScriptContext context{host, refs, std::filesystem::path(file).parent_path(), out_};
        for (std::string line; std::getline(in, line);) {
            // Counted before empty lines are skipped, so messages give the true line in the file.
            ++number;
            std::string error;
            auto words = TokenizeScriptLine(line, error);
            if (!words) throw ScriptError(error);
            if (words->empty()) continue;
            ScriptArgs args;
            Lookup(*words, args).run(context, args);
        }
        // Reached only when every line has run; a file that stops early adds nothing.
        passed += context.passed;
        return kPassed;
    } catch (const ExpectationFailed& e) {
        // This handler must stand before the general one, because ExpectationFailed is also a
        // std::exception and would otherwise return kScriptError.
        err_ << file << ":" << number << ": " << e.what() << "\n";
        return kExpectationFailed;
    } catch (const std::exception& e) {
        err_ << file << ":" << number << ": " << e.what() << "\n";
        return kScriptError;
    }
}

}  // namespace furrow
