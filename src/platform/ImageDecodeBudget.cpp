#include "platform/ImageDecodeBudget.h"

#include <cstdint>
#include <cstdlib>

namespace furrow {
namespace {
// Unlimited outside a decode; each thread decodes on its own.
thread_local std::size_t budget = SIZE_MAX;
thread_local bool exceeded = false;

bool Allows(std::size_t bytes) {
    if (bytes <= budget) return true;
    exceeded = true;
    return false;
}
}  // namespace

ImageDecodeBudget::ImageDecodeBudget(std::size_t bytesPerAllocation) : previous_(budget) {
    budget = bytesPerAllocation;
    exceeded = false;
}

ImageDecodeBudget::~ImageDecodeBudget() { budget = previous_; }

bool ImageDecodeBudget::Exceeded() const { return exceeded; }

// Zeroed: the decoder reads parts of its state it never wrote from some broken files.
void* ImageDecodeBudget::Allocate(std::size_t bytes) { return Allows(bytes) ? std::calloc(1, bytes) : nullptr; }

void* ImageDecodeBudget::Resize(void* block, std::size_t bytes) {
    return Allows(bytes) ? std::realloc(block, bytes) : nullptr;
}

void ImageDecodeBudget::Release(void* block) { std::free(block); }

}  // namespace furrow
