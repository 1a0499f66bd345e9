#include "scripts/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

namespace furrow {

// Each game component describes its own fields and operations in a static Register; this is the
// one list of them. Add one line per type (edit in place: several areas add lines here).
void RegisterGameTypes(TypeRegistry& registry) {
    leveldata::Register(registry);
    PlayerScript::Register(registry);
    (void)registry;
}

}  // namespace furrow
