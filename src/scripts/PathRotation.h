#pragma once
#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// Lays its path object flat a moment after the object starts: half a second after its first
/// frame, the world rotation becomes a quarter turn about world X, whatever it was.
class PathRotation : public Component {
public:
    void Start() override;

    static void Register(TypeRegistry& registry);

private:
    void SetRotation();
};

}  // namespace furrow
