#pragma once

namespace furrow {
class TypeRegistry;

/// Registers every game component type with its fields and operations.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace furrow
