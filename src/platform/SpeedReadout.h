#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class FollowCamera;

/// Writes the speed of the vehicle `view` follows into its object's Text, in whole km/h, every
/// frame; "0 km/h" while the followed object is no vehicle.
class SpeedReadout : public Component {
public:
    Handle<FollowCamera> view;

    void LateUpdate() override;
};

}  // namespace furrow
