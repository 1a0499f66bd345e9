/*
 * Starts one endless tween on a UI element, picked from actionType in Start, and offers a separate
 * press bounce that acts on the element's parent. The two halves share no state, so a bounce
 * leaves the running effect alone. DoScale and ResetScale form a pair joined by a timer, and both
 * reach their target through Parent.
 */
#include "scripts/UIActionManager.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneError.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "scripts/UiEffectCodecs.h"

namespace furrow {

void UIActionManager::Start() {
    Debug::Log(gameObject().name);
    // Read just this once: changing actionType after Start does not switch the effect.
    switch (actionType) {
        case ActionType::DoNothing: break;
        case ActionType::ShakeScale: ShakeScale(); break;
        case ActionType::ShakePosition: ShakePosition(); break;
        case ActionType::PUNCH: Punch(); break;
    }
}

void UIActionManager::ShakeScale() {
    Tween::ShakeScale(transform(), Duration, Vector3::one() * Strength, Vibrato, Randomness, true).SetLoops(-1).SetUpdate(true);
}

void UIActionManager::ShakePosition() {
    Tween::ShakePosition(transform(), Duration, Vector3::one() * Strength, Vibrato, Randomness, false, true)
        .SetLoops(-1)
        .SetUpdate(true);
}

void UIActionManager::Punch() {
    // The reach is fixed at 10 units along x; Strength, Vibrato and Randomness play no part here,
    // only the P fields.
    Tween::PunchPosition(transform(), {10, 0, 0}, PDuration, PVibrato, PElasticity, false).SetLoops(-1).SetUpdate(true);
}

void UIActionManager::DoScale() {
    Tween::ScaleTo(Parent(), 1.01f, 0.1f);
    // The tween ends at 0.1 s, so the parent holds 1.01 for another 0.1 s before the reset.
    Invoke("ResetScale", 0.2, [this] { ResetScale(); });
}

// Writes a fixed scale and not a remembered one, so the parent is expected to rest at 1.
void UIActionManager::ResetScale() { Parent().localScale = Vector3::one(); }

Transform& UIActionManager::Parent() const {
    Transform* parent = transform().parent();
    if (!parent) throw SceneError("UIActionManager.DoScale needs a parent to bounce");
    return *parent;
}

void UIActionManager::Register(TypeRegistry& registry) {
    registry.Add<UIActionManager>("UIActionManager")
        .Field("actionType", &UIActionManager::actionType)
        .Field("Duration", &UIActionManager::Duration)
        .Field("Strength", &UIActionManager::Strength)
        .Field("Vibrato", &UIActionManager::Vibrato)
        .Field("Randomness", &UIActionManager::Randomness)
        .Field("PDuration", &UIActionManager::PDuration)
        .Field("PVibrato", &UIActionManager::PVibrato)
        .Field("PElasticity", &UIActionManager::PElasticity)
        .Op("DoScale", &UIActionManager::DoScale);
}

}  // namespace furrow
