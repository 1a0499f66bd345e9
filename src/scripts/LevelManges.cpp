/*
 * Registers the level number as a property read through level and written through SetLevel.
 */
#include "scripts/LevelManges.h"

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void LevelManges::Register(TypeRegistry& registry) {
    registry.Add<LevelManges>("LevelManges").Property("Levelnumber", &LevelManges::level, &LevelManges::SetLevel);
}

}  // namespace furrow
