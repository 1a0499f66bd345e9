// The timed task steps of the farmer: drawing water in level 1 (stand in the zone while the bar
// runs), the level 1 well cutscene, the level 2 shelf and the level 3 cooking-and-eating end.
#include "platform/TypeRegistry.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {

using namespace TaskSteps;

void PlayerScript::OnTriggerStay(Collider& other) {
    if (other.gameObject().tag != "well11" || waterCoroutine || Level() != 1) return;
    Debug::Log("gdgdgd");
    ++counter;
    wellcheckpoint = &other.gameObject();
    On(Need(&PlayerScript::waterslider));
    On(Need(&PlayerScript::waterfilling));
    Off(Need(&PlayerScript::well));
    waterCoroutine = StartCoroutine(WaterFullCoroutine());
}

// Only a "well1" zone interrupts the filling; stepping out of "well11" lets it finish.
void PlayerScript::OnTriggerExit(Collider& other) {
    if (other.gameObject().tag != "well1" || !waterCoroutine || Level() != 1) return;
    StopCoroutine(waterCoroutine);
    waterCoroutine = {};
    Off(Need(&PlayerScript::waterslider));
}

// The handle is kept after the end, so a normal play waters once per level.
Sequence PlayerScript::WaterFullCoroutine() {
    if (Level() == 1) {
        co_await WaitForSeconds(6);
        NextTask();
        Off(Need(&PlayerScript::waterslider));
        Off(Need(&PlayerScript::waterfilling));
        On(Need(&PlayerScript::well));
        Off(Need(&PlayerScript::wellcheckpoint));
        PickButtonOn();
    }
    if (Level() == 3 && counter == 4) {
        Debug::Log("gdgdgd");
        co_await WaitForSeconds(3);
        ControlsOn();
        Off(Need(&PlayerScript::eatingfoodcutscene));
        NextTask();
        CompleteLevel(*this);
    }
}

Sequence PlayerScript::WaterFullCoroutine1() {
    co_await WaitForSeconds(9);
    Off(Need(&PlayerScript::cutscene));
    BodyOn();
    ControlsOn();
    NextTask();
    RequireComponent<Animator>(Need(&PlayerScript::well)).SetEnabled(false);
    Checkpoint(3);
}

void PlayerScript::onscene1() {
    if (Level() == 2 && counter == 6) {
        Need(&PlayerScript::Shelfposition).SetParent(nullptr, true);
        PlaceAt(Need(&PlayerScript::vegbucket), Need(&PlayerScript::Shelfposition));
        CompleteLevel(*this);
    }
    if (counter == 4) {
        Off(Need(&PlayerScript::Cookingcutscene));
        On(Need(&PlayerScript::eatingfoodcutscene));
        StartCoroutine(WaterFullCoroutine());  // not kept: only the level 1 watering is tracked
    }
}

}  // namespace furrow
