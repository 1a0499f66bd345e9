/*
 * Sets a panel active or inactive, or, when the pointer is null, reports a SceneError naming the
 * field through the owner's engine and returns normally to the caller.
 */
#include "AdsManager/Scripts/PanelSwitch.h"

#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneError.h"

namespace furrow {

void SetPanelActive(Component& owner, GameObject* panel, bool active, const char* field) {
    if (panel) {
        panel->SetActive(active);
        return;
    }
    owner.engine().ReportFailure(owner, field,
                                    std::make_exception_ptr(SceneError(std::string("missing reference `") + field + "`")));
}

}  // namespace furrow
