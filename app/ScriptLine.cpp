#include "ScriptLine.h"

#include "ScriptTokenizer.h"

namespace furrow {
namespace {
bool IsGroupWord(const std::string& word) {
    auto it = ScriptCommands().lower_bound(word + " ");
    return it != ScriptCommands().end() && it->first.starts_with(word + " ");
}

const ScriptCommand& Lookup(const ScriptArgs& words, ScriptArgs& args) {
    const auto& table = ScriptCommands();
    std::string name = words[0];
    std::size_t used = 1;
    if (words.size() >= 2 && table.count(words[0] + " " + words[1])) {
        name = words[0] + " " + words[1];
        used = 2;
    } else if (!table.count(words[0])) {
        std::string shown = IsGroupWord(words[0]) && words.size() >= 2 ? words[0] + " " + words[1] : words[0];
        throw ScriptError("unknown command `" + shown + "`");
    }
    const ScriptCommand& command = table.at(name);
    args.assign(words.begin() + static_cast<long>(used), words.end());
    int n = static_cast<int>(args.size());
    if (n < command.minArgs || (command.maxArgs >= 0 && n > command.maxArgs))
        throw ScriptError("wrong number of arguments (" + std::to_string(n) + "): usage is `" + name +
                          (*command.arguments ? " " : "") + command.arguments + "`");
    return command;
}
}  // namespace

const ScriptCommandTable& ScriptCommands() {
    static const ScriptCommandTable table = [] {
        ScriptCommandTable t;
        AddStateCommands(t);
        AddActionCommands(t);
        AddExpectations(t);
        AddScreenshotCommand(t);
        return t;
    }();
    return table;
}

const ScriptCommand* ParseScriptLine(std::string_view line, ScriptArgs& args) {
    std::string error;
    auto words = TokenizeScriptLine(line, error);
    if (!words) throw ScriptError(error);
    if (words->empty()) return nullptr;
    return &Lookup(*words, args);
}

}  // namespace furrow
