#include "scripts/GameTypes.h"

#include "platform/TypeRegistry.h"

namespace furrow {

void RegisterGameTypes(TypeRegistry& /*registry*/) {}

}  // namespace furrow
