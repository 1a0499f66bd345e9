/*
 * Reads a Vector2 from JSON, turning script text into an array first so that both forms share one
 * check.
 */
#include "platform/Vector2Codec.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace furrow {

void FieldCodec<Vector2>::Read(Vector2& out, const nlohmann::json& j, FieldContext& ctx) {
    if (ctx.fromText && j.is_string()) {
        std::string s = j.get<std::string>();
        for (char& ch : s)
            if (ch == ',' || ch == '(' || ch == ')') ch = ' ';
        nlohmann::json parts = nlohmann::json::array();
        std::istringstream words(s);
        for (std::string word; words >> word;) parts.push_back(word);
        // parts is an array, so this call takes the path below; "(1, 2)" arrives as the words 1
        // and 2.
        Read(out, parts, ctx);
        return;
    }
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) detail::WrongType("[x, y]", j);
    out = {detail::ParseFloat(j[0], ctx), detail::ParseFloat(j[1], ctx)};
    // The value is dropped, but z still goes through the same parsing as x and y.
    if (j.size() == 3) detail::ParseFloat(j[2], ctx);
}

}  // namespace furrow
