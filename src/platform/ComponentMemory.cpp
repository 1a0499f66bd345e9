#include "platform/ComponentMemory.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FURROW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FURROW_ADDRESS_SANITIZER 1
#endif
#endif

namespace furrow::ComponentMemory {
namespace {
constexpr std::size_t kGrain = 16;      // sizes are rounded up to this, its alignment too
constexpr std::size_t kLargest = 1024;  // larger components come from the general heap
constexpr std::size_t kSlab = std::size_t{1} << 16;

constexpr std::align_val_t kLine{64};  // slabs start on a cache line, so a 64-byte block fills one

struct SlabFree {
    void operator()(std::byte* slab) const { ::operator delete(slab, kLine); }
};

/// One size: slabs cut in order, freed blocks first, in the order they were freed: a scene is torn
/// down in the order it was built, so the next one built lies in order again.
struct SizeClass {
    std::vector<std::unique_ptr<std::byte, SlabFree>> slabs;
    std::size_t used = kSlab;  // of the last slab
    void* freed = nullptr;     // the first freed block: a list through the blocks' first word
    void* lastFreed = nullptr;
};

struct Pools {
    std::mutex mutex;  // components are made and dropped on the game's thread; tests may run engines on others
    SizeClass classes[kLargest / kGrain];
};

Pools& pools() {
    static Pools* pools = new Pools;  // never torn down: a component may be freed during exit
    return *pools;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

/// Under AddressSanitizer every component has a block of its own, so that a use after free is caught.
bool Pooled(std::size_t size) {
#ifdef FURROW_ADDRESS_SANITIZER
    (void)size;
    return false;
#else
    return size != 0 && size <= kLargest;
#endif
}
}  // namespace

void* Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    const std::size_t block = Rounded(size);
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[block / kGrain - 1];
    if (c.freed) {
        void* memory = c.freed;
        c.freed = *static_cast<void**>(memory);
        if (!c.freed) c.lastFreed = nullptr;
        return memory;
    }
    if (c.used + block > kSlab) {
        c.slabs.emplace_back(static_cast<std::byte*>(::operator new(kSlab, kLine)));
        c.used = 0;
    }
    void* memory = c.slabs.back().get() + c.used;
    c.used += block;
    return memory;
}

void Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!Pooled(size)) {
        ::operator delete(memory);
        return;
    }
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[Rounded(size) / kGrain - 1];
    *static_cast<void**>(memory) = nullptr;
    if (c.lastFreed) *static_cast<void**>(c.lastFreed) = memory;
    else c.freed = memory;
    c.lastFreed = memory;
}

}  // namespace furrow::ComponentMemory
