#include "platform/SpeedReadout.h"

#include <cmath>
#include <string>

#include "platform/FollowCamera.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/VehicleController.h"

namespace furrow {

void SpeedReadout::LateUpdate() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const FollowCamera* camera = view.get();
    const Transform* followed = camera ? camera->target.get() : nullptr;
    const VehicleController* vehicle = followed ? followed->gameObject().GetComponent<VehicleController>() : nullptr;
    // Metres per second shown as km/h, backwards too.
    const long kmh = vehicle ? std::lround(std::abs(vehicle->speed()) * 3.6f) : 0;
    std::string shown = std::to_string(kmh) + " km/h";
    if (text->text != shown) text->text = std::move(shown);
}

}  // namespace furrow
