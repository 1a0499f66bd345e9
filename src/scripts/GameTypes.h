#pragma once

namespace furrow {
class TypeRegistry;

/// Registers every game component type with its fields and operations.
void RegisterGameTypes(TypeRegistry& registry);
/// Fills the process's registry with the game's types the first time it is called; later calls
/// do nothing (the registry describes code, not a run).
void RegisterGameTypesOnce();
}  // namespace furrow
