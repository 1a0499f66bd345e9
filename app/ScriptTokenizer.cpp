/*
 * Scans the line once, building one word per turn of the outer loop; quotes switch a mode inside a
 * word, so ab"c d"e is the single word abc de.
 */
#include "ScriptTokenizer.h"

namespace furrow {

std::optional<std::vector<std::string>> TokenizeScriptLine(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size() || line[i] == '#') return words;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !blank(line[i]))) {
            char c = line[i++];
            // A backslash before any other character, or at the end of the line, is kept as
            // ordinary text.
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) word += line[i++];
            else if (c == '"') quoted = !quoted;
            else word += c;
        }
        if (quoted) {
            error = "unclosed quote";
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
}

}  // namespace furrow
