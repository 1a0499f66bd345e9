#include "platform/Collider.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void RegisterPlatformTypes(TypeRegistry& r) {
    r.Add<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("size", &BoxCollider::size);
    r.Add<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &SphereCollider::radius);
    r.Add<Rigidbody>("Rigidbody").Field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace furrow
