#pragma once
#include <cstddef>

namespace furrow {

/// The most one allocation of the image decoder may take on this thread while an instance lives.
/// A larger request fails, and the decode with it: a few bytes of a hostile file (a chunk that
/// claims a gigabyte, a compressed stream that inflates without end) may not reserve more than
/// the image they describe could need. The decoder's allocations go through Allocate (zeroed)
/// and Resize.
class ImageDecodeBudget {
public:
    explicit ImageDecodeBudget(std::size_t bytesPerAllocation);
    ~ImageDecodeBudget();
    ImageDecodeBudget(const ImageDecodeBudget&) = delete;
    ImageDecodeBudget& operator=(const ImageDecodeBudget&) = delete;

    /// Whether a request was refused since this budget was set.
    bool Exceeded() const;

    static void* Allocate(std::size_t bytes);
    static void* Resize(void* block, std::size_t bytes);
    static void Release(void* block);

private:
    std::size_t previous_;
};

}  // namespace furrow
