/*
 * Converts colours between scene JSON and Color: a string is parsed as hex pairs, an array as
 * three or four numbers, and other values are reported as a wrong type. Both forms fill four parts
 * that start at 1, so a colour without alpha is opaque.
 */
#include "platform/ColorCodec.h"

#include <nlohmann/json.hpp>

namespace furrow {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& s, Color& out) {
    // Seven characters are the # and three pairs, nine add alpha; the fixed lengths also guarantee
    // that s[i + 1] exists in the loop.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, which becomes about 0.502.
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        if (!ParseHex(j.get<std::string>(), out)) detail::WrongType("a colour \"#RRGGBB\" or [r, g, b, a]", j);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::WrongType("a colour \"#RRGGBB\" or [r, g, b, a]", j);
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) parts[i] = detail::ParseFloat(j[i], ctx);
    out = {parts[0], parts[1], parts[2], parts[3]};
}

std::string FieldCodec<Color>::Show(const Color& v) {
    return detail::ShowNumber(v.r) + " " + detail::ShowNumber(v.g) + " " + detail::ShowNumber(v.b) + " " +
           detail::ShowNumber(v.a);
}

}  // namespace furrow
