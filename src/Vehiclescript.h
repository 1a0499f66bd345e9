#pragma once
#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// The task script of a drivable vehicle (truck, tractor, harvester). The farmer's script reaches the
/// truck's object through it; the vehicle's own trigger rows arrive with the vehicle chains.
class Vehiclescript : public Component {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
