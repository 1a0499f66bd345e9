// The timed task steps of the farmer: drawing water in level 1 (stand in the zone while the bar
// runs), the level 1 well cutscene, the level 2 shelf and the level 3 cooking-and-eating end.
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/SceneError.h"
#include "scripts/PlayerScript.h"

namespace furrow {

void PlayerScript::OnTriggerStay(Collider& other) {
    if (other.gameObject().tag != "well11" || waterCoroutine || Level() != 1) return;
    Debug::Log("gdgdgd");
    ++counter;
    wellcheckpoint = &other.gameObject();
    On(waterslider, "waterslider");
    On(waterfilling, "waterfilling");
    Off(well, "well");
    waterCoroutine = StartCoroutine(WaterFullCoroutine());
}

// Only a "well1" zone interrupts the filling; stepping out of "well11" lets it finish.
void PlayerScript::OnTriggerExit(Collider& other) {
    if (other.gameObject().tag != "well1" || !waterCoroutine || Level() != 1) return;
    StopCoroutine(waterCoroutine);
    waterCoroutine = {};
    Off(waterslider, "waterslider");
}

// The handle is kept after the end, so a normal play waters once per level.
Sequence PlayerScript::WaterFullCoroutine() {
    if (Level() == 1) {
        co_await WaitForSeconds(6);
        NextTask();
        Off(waterslider, "waterslider");
        Off(waterfilling, "waterfilling");
        On(well, "well");
        Off(wellcheckpoint, "wellcheckpoint");
        PickButtonOn();
    }
    if (Level() == 3 && counter == 4) {
        Debug::Log("gdgdgd");
        co_await WaitForSeconds(3);
        ControlsOn();
        Off(eatingfoodcutscene, "eatingfoodcutscene");
        NextTask();
        CompleteLevel();
    }
}

Sequence PlayerScript::WaterFullCoroutine1() {
    co_await WaitForSeconds(9);
    Off(cutscene, "cutscene");
    BodyOn();
    ControlsOn();
    NextTask();
    ComponentOn<Animator>(well, "well").SetEnabled(false);
    Checkpoint(3);
}

void PlayerScript::onscene1() {
    if (Level() == 2 && counter == 6) {
        Ref(Shelfposition, "Shelfposition").SetParent(nullptr, true);
        PlaceAt(vegbucket, "vegbucket", Shelfposition, "Shelfposition");
        CompleteLevel();
    }
    if (counter == 4) {
        Off(Cookingcutscene, "Cookingcutscene");
        On(eatingfoodcutscene, "eatingfoodcutscene");
        StartCoroutine(WaterFullCoroutine());  // not kept: only the level 1 watering is tracked
    }
}

}  // namespace furrow
