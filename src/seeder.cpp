#include "seeder.h"

#include <cstddef>

#include "platform/Collider.h"
#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void seeder::OnEnable() {
    for (std::size_t i = 0; i < seederobjectes.size(); ++i)
        RequireComponent<BoxCollider>(NeedAt(&seeder::seederobjectes, static_cast<long long>(i))).SetEnabled(true);
}

void seeder::Register(TypeRegistry& registry) {
    registry.Add<seeder>("seeder").Field("seederobjectes", &seeder::seederobjectes);
}

}  // namespace furrow
