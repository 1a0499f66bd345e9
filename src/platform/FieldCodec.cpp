/*
 * Turns JSON values into typed field values and reports a bad one as a FieldError. The Read
 * functions check kind and range through the detail helpers, and a value of the wrong kind ends in
 * WrongType, which quotes it in shortened form. With ctx.fromText set, strings may also stand for
 * numbers, booleans and vectors. The list and record helpers serve the templates in FieldCodec.h,
 * which put the index or field name in front of the message.
 */
#include "platform/FieldCodec.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace furrow::detail {
namespace {
using nlohmann::json;

constexpr std::size_t kPreviewValues = 16;
constexpr std::size_t kPreviewChars = 60;

/// Whether j holds at most `budget` values in all; counted without recursion, so a value nested
/// far too deep to print is only measured.
bool IsSmall(const json& j, std::size_t budget) {
    std::vector<const json*> todo{&j};
    std::size_t seen = 0;
    while (!todo.empty()) {
        const json* v = todo.back();
        todo.pop_back();
        // Children are counted before they are pushed, so a huge list is refused on its size
        // alone. The container counts too: 15 numbers in a list make 16 values and pass, 16 make
        // 17 and fail.
        if (++seen > budget || (v->is_structured() && seen + todo.size() + v->size() > budget)) return false;
        if (v->is_structured())
            for (const json& child : *v) todo.push_back(&child);
    }
    return true;
}

/// A value as an error line shows it: short, on one line, never the whole of a large value.
std::string Preview(const json& j) {
    if (!IsSmall(j, kPreviewValues)) {
        const std::size_t n = j.size();
        return (j.is_array() ? "a list of " : "an object of ") + std::to_string(n) +
               (j.is_array() ? (n == 1 ? " entry" : " entries") : (n == 1 ? " field" : " fields"));
    }
    // The replace handler substitutes invalid UTF-8; the default one would throw while another
    // error is being reported.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= kPreviewChars) return text;
    // A long string passes IsSmall as one value, so the text needs its own limit, in bytes.
    // text[cut] is the first byte dropped, so the cut may only fall where a character starts.
    std::size_t cut = kPreviewChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return text.substr(0, cut) + "...";
}
}  // namespace

void WrongType(const char* wanted, const json& j) {
    throw FieldError(std::string("expected ") + wanted + ", got " + Preview(j));
}

double ParseNumber(const json& j, const FieldContext& ctx, const char* wanted) {
    if (j.is_number()) return j.get<double>();  // the parser lets no non-finite number through
    if (ctx.fromText && j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole string must be used up, so "1.5x" fails; from_chars accepts "inf", and
        // isfinite refuses it.
        if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(v)) return v;
    }
    WrongType(wanted, j);
}

float ParseFloat(const json& j, const FieldContext& ctx) {
    double v = ParseNumber(j, ctx, "a number");
    // Checked before the cast, because converting a double beyond the float range is undefined.
    if (std::fabs(v) > FLT_MAX) throw FieldError(ShowNumber(v) + " is outside the range of a float");
    return static_cast<float>(v);
}

std::size_t ListSize(const json& j) {
    if (!j.is_array()) WrongType("a list", j);
    return j.size();
}

const json& ListItem(const json& j, std::size_t i) { return j[i]; }

void ExpectRecord(const json& j) {
    if (!j.is_object()) WrongType("an object of fields", j);
}

// Call ExpectRecord first: on a value that is no object, find gives end() and the field looks left
// out.
const json* RecordField(const json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

void RejectUnknownFields(const json& j, const std::vector<std::string>& known) {
    for (auto& [key, value] : j.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) throw FieldError(key + ": unknown field");
}

// The result points into j and is good only while j lives.
const std::string* ReferenceName(const json& j, const FieldContext& ctx, const char* wanted) {
    if (j.is_null() || (ctx.fromText && j == "none")) return nullptr;
    if (!j.is_string()) WrongType(wanted, j);
    return &j.get_ref<const std::string&>();
}

}  // namespace furrow::detail

namespace furrow {
using nlohmann::json;

void FieldCodec<int>::Read(int& out, const json& j, FieldContext& ctx) {
    double v = detail::ParseNumber(j, ctx, "an integer");
    // A double holds every 32-bit int exactly, so 3.0 reads as 3, while 3.5 and 2147483648 are
    // refused before the cast.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) detail::WrongType("an integer", j);
    out = static_cast<int>(v);
}

void FieldCodec<bool>::Read(bool& out, const json& j, FieldContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return;
    }
    if (ctx.fromText && j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "true" || s == "yes" || s == "1") {
            out = true;
            return;
        }
        if (s == "false" || s == "no" || s == "0") {
            out = false;
            return;
        }
    }
    // Words match exactly, so "True" ends here, and so does the JSON number 1.
    detail::WrongType("true or false", j);
}

void FieldCodec<std::string>::Read(std::string& out, const json& j, FieldContext&) {
    if (!j.is_string()) detail::WrongType("a string", j);
    out = j.get<std::string>();
}

void FieldCodec<Vector3>::Read(Vector3& out, const json& j, FieldContext& ctx) {
    if (ctx.fromText && j.is_string()) {
        std::string s = j.get<std::string>();
        for (char& ch : s)
            if (ch == ',' || ch == '(' || ch == ')') ch = ' ';
        // "(1, 2, 3)" has become words between spaces, collected as ["1", "2", "3"]. The second
        // Read takes the list path, where ParseFloat still accepts strings because ctx.fromText is
        // set.
        json parts = json::array();
        std::size_t pos = 0;
        while ((pos = s.find_first_not_of(' ', pos)) != std::string::npos) {
            std::size_t end = s.find(' ', pos);
            parts.push_back(s.substr(pos, end - pos));
            pos = end;
        }
        Read(out, parts, ctx);
        return;
    }
    if (!j.is_array() || j.size() != 3) detail::WrongType("[x, y, z]", j);
    out = {detail::ParseFloat(j[0], ctx), detail::ParseFloat(j[1], ctx), detail::ParseFloat(j[2], ctx)};
}

void FieldCodec<GameObject*>::Read(GameObject*& out, const json& j, FieldContext& ctx) {
    const std::string* path = detail::ReferenceName(j, ctx, "an object path");
    out = path ? ctx.ResolveObject(*path) : nullptr;
    if (path && !out) throw FieldError("no object at \"" + *path + "\"");
}

}  // namespace furrow
