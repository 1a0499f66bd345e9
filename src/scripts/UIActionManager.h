#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// Gives a UI element a never-ending attention effect from its first frame (a scale shake, a
/// position shake or a punch, on clock time so pause screens keep it lively), and a short press
/// bounce of its parent for a control to call.
class UIActionManager : public Component {
public:
    enum class ActionType : std::int32_t { DoNothing = 0, ShakeScale = 1, ShakePosition = 2, PUNCH = 3 };

    ActionType actionType = ActionType::DoNothing;
    float Duration = 2;
    float Strength = 0.1f;
    int Vibrato = 10;
    float Randomness = 90;
    float PDuration = 0.8f;
    int PVibrato = 10;
    float PElasticity = 1;

    /// Logs the object's name, then starts the effect actionType names.
    void Start() override;
    /// The press bounce: the parent scales to 1.01 over 0.1 s of game time; 0.2 s later it is
    /// set back to (1, 1, 1). Each press schedules its own reset.
    void DoScale();

    static void Register(TypeRegistry& registry);

private:
    void ShakeScale();
    void ShakePosition();
    void Punch();
    void ResetScale();
    Transform& Parent() const;
};

}  // namespace furrow
