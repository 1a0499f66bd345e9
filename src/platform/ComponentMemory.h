#pragma once
#include <cstddef>

namespace furrow {

/// Memory for components, kept apart from everything else and sorted by size: the components an
/// engine's walk calls one after another lie side by side, as in one array, instead of between
/// their objects, transforms and names. Freed memory is reused for the next component of its size.
namespace ComponentMemory {
void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;
}  // namespace ComponentMemory

}  // namespace furrow
