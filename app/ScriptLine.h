#pragma once
#include <string_view>

#include "ScriptCommand.h"

namespace furrow {

/// Every command a script may use, by its word or word pair.
const ScriptCommandTable& ScriptCommands();

/// Reads one script line: the command it names (word pairs first) with its arguments in `args`,
/// or nullptr for a blank or comment line. A ScriptError for an unclosed quote, an unknown
/// command or a wrong argument count. Runs nothing.
const ScriptCommand* ParseScriptLine(std::string_view line, ScriptArgs& args);

}  // namespace furrow
