#include "TerrainPainter.h"

#include "FieldPass.h"
#include "platform/Collider.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/StoredKeys.h"
#include "scripts/TaskSteps.h"

namespace furrow {

// The slider is shown by the plough choice, not here.
void TerrainTextureChanger::Start() { Need(&TerrainTextureChanger::garbageSlider).SetValue(0); }

// A closed offer would leave the level without a plough; the marker offers it again, but only once
// the tractor has driven off it, so that closing the panel is not undone in the next step.
void TerrainTextureChanger::Update() {
    if (!reoffer_ || !marker_ || StandsOn(*marker_)) return;
    marker_->SetActive(true);
    reoffer_ = false;
}

bool TerrainTextureChanger::StandsOn(GameObject& marker) const {
    const Collider* own = GetComponent<Collider>();
    const Collider* zone = marker.GetComponent<Collider>();
    return own && zone && own->Overlaps(*zone);
}

void TerrainTextureChanger::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (object.tag == FieldPass::kTileTag) Plough(object);
    else if (object.tag == "Boss" && counter == 0) OfferPloughs(object);
}

void TerrainTextureChanger::UpdateSlider() {
    Need(&TerrainTextureChanger::garbageSlider).SetValue(static_cast<float>(counter) / static_cast<float>(totalcounter));
}

// A tile counts once per pass: its collider goes off until a seeder arms it again.
void TerrainTextureChanger::Plough(GameObject& tile) {
    ++counter;
    RequireComponent<Renderer>(tile).SetEnabled(true);
    RequireComponent<BoxCollider>(tile).SetEnabled(false);
    UpdateSlider();
    if (counter != FieldPass::kTiles) return;

    GameManager& game = GameManager::Current();
    Need(&TerrainTextureChanger::garbageSlider).gameObject().SetActive(false);
    TaskSteps::Checkpoint(2);
    TaskSteps::NextTask();
    Need(game, &GameManager::fieldplough).SetActive(true);
    Need(game, &GameManager::Message).text = "PlOugh is complet deattached tO the plOugh";
    FieldPass::StopTractor();
}

void TerrainTextureChanger::OfferPloughs(GameObject& marker) {
    marker.SetActive(false);
    marker_ = &marker;
    Need(&TerrainTextureChanger::buyploughpanel).SetActive(true);
    TaskSteps::Checkpoint(1);
    TaskSteps::CheckpointOff(8);
}

// "plough1" tells the well which plough to take off, so it must name this play's choice.
void TerrainTextureChanger::TakePlough(Handle<GameObject> GameManager::*plough, int plough1) {
    Need(GameManager::Current(), plough).SetActive(true);
    Need(&TerrainTextureChanger::garbageSlider).gameObject().SetActive(true);
    Need(&TerrainTextureChanger::buyploughpanel).SetActive(false);
    gameObject().SetActive(false);
    PlayerPrefs::SetInt(StoredKeys::kFirstPlough, plough1);
}

void TerrainTextureChanger::OnPlough() { TakePlough(&GameManager::hal, 1); }

void TerrainTextureChanger::OnPlough2() { TakePlough(&GameManager::hal2, 0); }

// Not stored: every play of the level offers the second plough again.
void TerrainTextureChanger::Buyplough2() {
    if (GameManager::Current().SpendCoins(kSecondPloughPrice, false)) {
        Need(&TerrainTextureChanger::buybtn).SetActive(false);
        return;
    }
    Need(&TerrainTextureChanger::buyploughpanel).SetActive(false);
    reoffer_ = true;
}

void TerrainTextureChanger::Register(TypeRegistry& registry) {
    registry.Add<TerrainTextureChanger>("TerrainTextureChanger")
        .Field("totalcounter", &TerrainTextureChanger::totalcounter)
        .Field("counter", &TerrainTextureChanger::counter)
        .Field("garbageSlider", &TerrainTextureChanger::garbageSlider)
        .Field("buyploughpanel", &TerrainTextureChanger::buyploughpanel)
        .Field("buybtn", &TerrainTextureChanger::buybtn)
        .Op("OnPlough", &TerrainTextureChanger::OnPlough)
        .Op("OnPlough2", &TerrainTextureChanger::OnPlough2)
        .Op("Buyplough2", &TerrainTextureChanger::Buyplough2);
}

}  // namespace furrow
