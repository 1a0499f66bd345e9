#pragma once
#include <charconv>
#include <string>

namespace furrow::detail {

/// The shortest text that reads back as the same number ("2.5", "1e+20").
inline std::string ShowNumber(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace furrow::detail
