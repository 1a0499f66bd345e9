#include "FieldPass.h"

#include "platform/SceneError.h"
#include "scripts/GameManager.h"
#include "scripts/TaskSteps.h"

namespace furrow::FieldPass {

void StopTractor() { TaskSteps::Park(Ref(GameManager::Current().Tractor, "GameManager.Tractor")); }

}  // namespace furrow::FieldPass
