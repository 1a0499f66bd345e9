/*
 * Converts vectors to and from text. Both ToString overloads go through FormatComponents, and
 * ParseVector3 reads the three-component form back.
 */
#include "platform/Vector3.h"

#include <charconv>
#include <cmath>

#include "platform/Vector2.h"

namespace furrow {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string FormatComponents(std::initializer_list<float> components) {
    std::string out = "(";
    for (float v : components) {
        if (out.size() > 1) out += ", ";
        // -0.0f compares equal to 0.0f, so this catches negative zero and replaces it with the
        // positive one.
        if (v == 0.0f) v = 0.0f;  // no "-0" in scene files or logs
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
    }
    out += ')';
    return out;
}

std::string ToString(const Vector3& v) { return FormatComponents({v.x, v.y, v.z}); }

std::string ToString(const Vector2& v) { return FormatComponents({v.x, v.y}); }

std::optional<Vector3> ParseVector3(std::string_view text) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
        return s;
    };
    text = trim(text);
    if (!text.empty() && text.front() == '(') {
        // A lone "(" fails here, so the size is at least 2 when the brackets are cut off.
        if (text.back() != ')') return std::nullopt;
        text = trim(text.substr(1, text.size() - 2));
    }

    float values[3];
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Blanks, or one comma with optional blanks around it.
            const char* start = p;
            while (p < end && IsSpace(*p)) ++p;
            if (p < end && *p == ',') {
                ++p;
                while (p < end && IsSpace(*p)) ++p;
            }
            // Something must separate two numbers; without this test "1-2 3" would read as 1, -2
            // and 3.
            if (p == start) return std::nullopt;
        }
        auto res = std::from_chars(p, end, values[i]);
        // from_chars also accepts "inf" and "nan", which are refused here; values[i] is read only
        // after a successful parse.
        if (res.ec != std::errc() || !std::isfinite(values[i])) return std::nullopt;
        p = res.ptr;
    }
    // Leftover text, such as a fourth number, makes the whole input invalid.
    if (p != end) return std::nullopt;
    return Vector3{values[0], values[1], values[2]};
}

}  // namespace furrow
