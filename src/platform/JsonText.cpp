#include "platform/JsonText.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace furrow {
namespace {
using nlohmann::json;

/// "line L, column C" of the character at `offset`.
std::string Where(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// Where the first array or object that opens level maxNesting + 1 starts, or npos. A lexical
/// pass, so the parser never holds a value deeper than the limit.
std::size_t FindTooDeep(const std::string& text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

/// Builds the value from the parser's events, as the library's own reader does, and keeps where
/// an error happened: the library's overflow error (1e309) carries no place of its own.
class Reader {
public:
    explicit Reader(json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(json::number_integer_t v) { return Put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
    bool string(json::string_t& v) { return Put(std::move(v)); }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        slot_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        // The position counts the characters read, up to the end of the offending token.
        offset = position >= token.size() ? position - token.size() : 0;
        if (e.id == 406) {
            what = "number " + token + " is out of range";
            return false;
        }
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...": the
        // place is given in our own form.
        what = e.what();
        if (auto id = what.find("] "); id != std::string::npos) what.erase(0, id + 2);
        if (what.starts_with("parse error"))
            if (auto place = what.find(": "); place != std::string::npos) what.erase(0, place + 2);
        return false;
    }

    std::size_t offset = 0;
    std::string what;

private:
    json* Place(json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool Put(json v) {
        Place(std::move(v));
        return true;
    }
    bool Open(json container) {
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;  // stable: a container only grows while it is the innermost open one
    json* slot_ = nullptr;
};

}  // namespace

bool ParseJsonText(const std::string& text, int maxNesting, json& out, std::string& error) {
    if (std::size_t deep = FindTooDeep(text, maxNesting); deep != std::string::npos) {
        error = Where(text, deep) + ": arrays and objects nest more than " + std::to_string(maxNesting) + " deep";
        return false;
    }
    Reader reader(out);
    if (json::sax_parse(text, &reader)) return true;
    error = Where(text, reader.offset) + ": " + reader.what;
    out = nullptr;
    return false;
}

}  // namespace furrow
