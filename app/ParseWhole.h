#pragma once
#include <charconv>
#include <string_view>

namespace furrow {

/// Whether the whole text reads as one number of type N (nothing before or after it), into out.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace furrow
