#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace furrow {

/// 64-bit FNV-1a: stable across builds and machines, enough to tell two contents apart (a save's
/// digest, a replay's state hash). Bytes are added in order; the value so far is value().
class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<const unsigned char*>(data)[i];
            hash_ *= 1099511628211ull;
        }
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

inline std::uint64_t Fnv1a64(std::string_view text) {
    Fnv1a hash;
    hash.Add(text);
    return hash.value();
}

}  // namespace furrow
