#pragma once
#include <cstddef>

namespace furrow {

/// Memory for components and their sequences' frames, kept apart from everything else and sorted
/// by size: the components an engine's walk calls one after another, and the frames its scheduler
/// resumes, lie side by side as in one array, instead of between their objects, transforms and
/// names. Freed memory is reused for the next block of its size.
namespace ComponentMemory {
void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;
}  // namespace ComponentMemory

}  // namespace furrow
