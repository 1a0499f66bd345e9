#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class TypeRegistry;

/// The task script of a drivable vehicle (truck, tractor, harvester). While the farmer drives, the
/// vehicle's collider entering the "basket1", "well", "well1", "finish" and "fail" zones advances
/// the level's chain: getting out at `PlayerPostion`, the tractor's implements, the harvester's
/// roller, the end of the truck drive and leaving the road. Each vehicle keeps its own `counter`.
class Vehiclescript : public Component {
public:
    Handle<Transform> PlayerPostion;  ///< where the farmer gets out, with its rotation
    int counter = 0;                  ///< this vehicle's own step counter
    Handle<GameObject> harvestroller; ///< the harvester's roller (level 7); may be unset

    /// Every vehicle starts with its engine off.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// The farmer gets out: on-foot view and controls on, the farmer at `PlayerPostion`, the vehicle
    /// view off, this vehicle parked (kinematic, engine off), child 16 of the truck off.
    void LeaveVehicle();

    static void Register(TypeRegistry& registry);

private:
    void EnterBasket1(GameObject& zone);
    void EnterWell(GameObject& zone);
    void EnterWell1(GameObject& zone);
    void EnterFinish(GameObject& zone);
    void EnterFail();
};

}  // namespace furrow
