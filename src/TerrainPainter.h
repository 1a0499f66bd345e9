#pragma once
#include "platform/Component.h"

namespace furrow {

class GameManager;
class Slider;
class TypeRegistry;

/// The ploughing pass: counts the tiles a plough turns and shows each one ploughed. On the tractor
/// it also offers the choice of plough at the "Boss" marker: the free one or a second one for 500
/// coins.
class TerrainTextureChanger : public Component {
public:
    int totalcounter = 185;
    int counter = 0;
    Handle<Slider> garbageSlider;
    Handle<GameObject> buyploughpanel;
    Handle<GameObject> buybtn;

    /// What the second plough costs.
    static constexpr int kSecondPloughPrice = 500;

    /// Takes the first plough (`hal`) and stores "plough1" = 1.
    void OnPlough();
    /// Takes the second plough (`hal2`) and stores "plough1" = 0.
    void OnPlough2();
    /// Pays for the second plough and hides buybtn; short of the price, closes the panel instead,
    /// and the marker that opened it comes back once this object has left it.
    void Buyplough2();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void Register(TypeRegistry& registry);

private:
    void UpdateSlider();
    void Plough(GameObject& tile);
    void OfferPloughs(GameObject& marker);
    void TakePlough(Handle<GameObject> GameManager::*plough, int plough1);
    bool StandsOn(GameObject& marker) const;

    Handle<GameObject> marker_;  // the marker that opened the offer
    bool reoffer_ = false;       // the offer was closed for want of coins
};

}  // namespace furrow
