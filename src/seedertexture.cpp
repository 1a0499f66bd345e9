#include "seedertexture.h"

#include "FieldPass.h"
#include "platform/Collider.h"
#include "platform/FieldCodec.h"
#include "platform/Renderer.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/TaskSteps.h"

namespace furrow {

void seedertexture::Start() {
    Slider& slider = Need(&seedertexture::garbageSlider);
    slider.gameObject().SetActive(true);
    slider.SetValue(0);
}

void seedertexture::OnTriggerEnter(Collider& other) {
    GameObject& tile = other.gameObject();
    if (tile.tag != FieldPass::kTileTag) return;
    ++counter;
    RequireComponent<Renderer>(tile).material.mainTexture = seeeder;
    // With its collider off, a tile the implement crosses again is not counted twice; seeder turns
    // the colliders on for another pass.
    RequireComponent<BoxCollider>(tile).SetEnabled(false);
    UpdateSlider();
    // The test is for equality, so the follow-up runs on the one tile that completes the field. It
    // compares with kTiles, while the slider divides by totalcounter: at 185, 37 tiles show as
    // 0.2.
    if (counter != FieldPass::kTiles) return;

    // The manager's switch, not the implement, says which pass this was.
    GameManager& game = GameManager::Current();
    switch (game.water) {
    case 0: SeedingDone(game); break;
    case 1: WateringDone(game); break;
    }
}

void seedertexture::UpdateSlider() {
    Need(&seedertexture::garbageSlider).SetValue(static_cast<float>(counter) / static_cast<float>(totalcounter));
}

void seedertexture::SeedingDone(GameManager& game) {
    game.water = 1;
    TaskSteps::Checkpoint(5);
    TaskSteps::NextTask();
    Need(&seedertexture::garbageSlider).gameObject().SetActive(false);
    Need(game, &GameManager::fieldplough).SetActive(true);
    Need(game, &GameManager::Message).text = "seeding is complet deattached seeder machine";
    FieldPass::StopTractor();
}

// The slider stays up and no task advances: the cutscene and then the level end follow.
void seedertexture::WateringDone(GameManager& game) {
    Need(game, &GameManager::RccCamera).SetActive(false);
    Need(game, &GameManager::RccCanves).SetActive(false);
    Need(game, &GameManager::seedthrowingcutscene).SetActive(true);
    // The call is made by name, so the string must match the name registered below; the delay is 4
    // seconds.
    Invoke("offcutscene", 4);
    Need(game, &GameManager::Message).text = "water is complet deattached water tanker";
    FieldPass::StopTractor();
}

void seedertexture::offcutscene() {
    TaskSteps::CompleteLevel(*this);
}

void seedertexture::Register(TypeRegistry& registry) {
    registry.Add<seedertexture>("seedertexture")
        .CallsLater("offcutscene")
        .Field("seeeder", &seedertexture::seeeder)
        .Field("totalcounter", &seedertexture::totalcounter)
        .Field("counter", &seedertexture::counter)
        .Field("garbageSlider", &seedertexture::garbageSlider)
        .Op("offcutscene", &seedertexture::offcutscene);
}

}  // namespace furrow
