#include "Vehiclescript.h"

#include "platform/TypeRegistry.h"

namespace furrow {

void Vehiclescript::Register(TypeRegistry& registry) { registry.Add<Vehiclescript>("Vehiclescript"); }

}  // namespace furrow
