#pragma once
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

class ParticleSystem;
class Slider;
class TypeRegistry;

/// The field-clearing task of levels 4 and 7, on the cutting collider: counts the "Garbage" items
/// it touches, shows the progress, offers once a rewarded video that clears the field, and when
/// the field is clear runs the current level's wrap-up step.
class GrassCutting : public Component {
public:
    /// The most recently started cutter; the reward dispatch reaches the task through it.
    static inline GrassCutting* instance = nullptr;

    int totalGarbage = 13;

private:
    int destroyedGarbage = 0;

public:
    Handle<ParticleSystem> particleEffect;
    Handle<GameObject> newposition;
    Handle<GameObject> rewardPanel;
    Handle<Slider> garbageSlider;

private:
    bool rewardPanelShown = false;
    bool wrappedUp_ = false;

public:
    /// Items counted as cut so far.
    int DestroyedGarbage() const { return destroyedGarbage; }
    /// Whether the rewarded clearing has been offered (or watched).
    bool RewardPanelShown() const { return rewardPanelShown; }

    /// Asks the ad service for a rewarded video with the reason "GarbageDestroy".
    void ShowRewardedAdForgarbage();
    /// The video was watched: the field counts as clear and the level's wrap-up runs.
    void OnWatchVideo();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    /// Fields and operations for the scenes, and the "GarbageDestroy" row of the reward dispatch.
    static void Register(TypeRegistry& registry);

private:
    void UpdateSlider();
    void PlayParticleEffect(Vector3 position);
    /// Runs the current level's wrap-up, once per field.
    void WrapUp();
    /// Level 4: the cutter leaves the hand, the grass heap shows, the farmer carries.
    void LevelComplete();
    /// Level 7: off the harvester, on foot again, the truck out.
    void LevelComplete1();
};

}  // namespace furrow
