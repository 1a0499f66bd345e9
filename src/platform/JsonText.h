#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace furrow {

/// How deep arrays and objects may nest in the JSON we read: scene files, scripts' list values.
inline constexpr int kMaxJsonNesting = 128;

/// Parses `text` into `out`, refusing arrays and objects nested more than maxNesting deep. On
/// failure returns false and sets `error` to one line "line L, column C: what" (a syntax error,
/// a number too large for a double such as 1e309, the nesting limit).
bool ParseJsonText(const std::string& text, int maxNesting, nlohmann::json& out, std::string& error);

}  // namespace furrow
