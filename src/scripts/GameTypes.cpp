#include "scripts/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

namespace furrow {

// Each game component describes its own fields and operations in a static Register; this is the
// one list of them. Add one line per type (edit in place: several areas add lines here).
void RegisterGameTypes(TypeRegistry& registry) {
    LevelManges::Register(registry);
    GameManager::Register(registry);
    LevelManger::Register(registry);
    leveldata::Register(registry);
    PlayerScript::Register(registry);
    (void)registry;
}

}  // namespace furrow
