#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// Splits one scenario line into words: blanks separate, "double quotes" group (an empty pair
/// is an empty word), \" and \\ stand for themselves, and a '#' that starts a word starts a
/// comment (so "/Levels/#2" keeps its '#'). Returns nothing and sets error for an unclosed quote.
std::optional<std::vector<std::string>> TokenizeScriptLine(std::string_view line, std::string& error);

}  // namespace furrow
