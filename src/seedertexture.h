#pragma once
#include "platform/Component.h"

namespace furrow {

class GameManager;
class Slider;
class TypeRegistry;
struct Texture2D;

/// A seeding or watering pass: paints every tile the implement touches with its own texture and
/// counts it. The first pass of a play to reach the full field is the seeding, the next the
/// watering, which ends the level.
class seedertexture : public Component {
public:
    Texture2D* seeeder = nullptr;
    int totalcounter = 185;

private:
    int counter = 0;

public:
    Handle<Slider> garbageSlider;

    /// Tiles counted by this implement.
    int Counter() const { return counter; }
    /// Runs the level manager's level-complete sequence, owned by this component.
    void offcutscene();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Register(TypeRegistry& registry);

private:
    void UpdateSlider();
    void SeedingDone(GameManager& game);
    void WateringDone(GameManager& game);
};

}  // namespace furrow
