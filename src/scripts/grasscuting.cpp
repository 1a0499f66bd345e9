#include "scripts/grasscuting.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneError.h"
#include "platform/Slider.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/RewardRows.h"
#include "scripts/TaskSteps.h"

namespace furrow {
namespace {

const char* const kGarbageTag = "Garbage";

}  // namespace

void GrassCutting::Start() {
    instance = this;
    Slider& slider = Need(&GrassCutting::garbageSlider);
    slider.gameObject().SetActive(true);
    slider.SetValue(0);
}

void GrassCutting::OnDestroy() {
    // A newer cutter may have started before this one is destroyed, and its claim on instance must
    // stay.
    if (instance == this) instance = nullptr;
}

void GrassCutting::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    if (item.tag != kGarbageTag) return;
    item.SetActive(false);
    ++destroyedGarbage;
    UpdateSlider();
    PlayParticleEffect(item.transform().position());
    // Integer division sets the threshold: 13 items give 13 / 4 = 3, so the third cut opens the
    // panel; a total below 4 gives 0, so the first cut does. The flag is needed because the count
    // stays above the threshold for the cuts that follow.
    if (destroyedGarbage >= totalGarbage / 4 && !rewardPanelShown) {
        Need(&GrassCutting::rewardPanel).SetActive(true);
        rewardPanelShown = true;
    }
    if (destroyedGarbage < totalGarbage || wrappedUp_) return;
    Debug::Log("All garbage items have been destroyed!");
    Need(&GrassCutting::garbageSlider).gameObject().SetActive(false);
    WrapUp();
}

void GrassCutting::UpdateSlider() {
    // A field without items is clear from the start; this also keeps 0/0 out of the slider.
    const float progress =
        totalGarbage > 0 ? static_cast<float>(destroyedGarbage) / static_cast<float>(totalGarbage) : 1.0f;
    // Both counts are converted to float before dividing; in integers 3 / 13 would be 0 instead of
    // about 0.23.
    Need(&GrassCutting::garbageSlider).SetValue(progress);
}

// The effect plays where the designer put it, so the item's position is not used.
void GrassCutting::PlayParticleEffect(Vector3 /*position*/) { Need(&GrassCutting::particleEffect).Play(); }

void GrassCutting::ShowRewardedAdForgarbage() {
    AdsManager* ads = AdsManager::Instance();
    ads->RewardedAdFor = RewardReason::kClearField;
    ads->ShowRewardedVideoAd();
}

void GrassCutting::OnWatchVideo() {
    Debug::Log("Video watched. Destroying 100% of the garbage.");
    // Raising the count stands in for the cutting: items not yet cut stay active in the scene, and
    // the slider gets 13 / 13 = 1.
    destroyedGarbage = totalGarbage;
    UpdateSlider();
    Need(&GrassCutting::rewardPanel).SetActive(false);
    rewardPanelShown = true;
    WrapUp();
}

// The field is finished once: a video watched after the last cut, or an item still reaching the
// cutter afterwards, must not advance the task a second time or move the farmer back.
void GrassCutting::WrapUp() {
    if (wrappedUp_) return;
    wrappedUp_ = true;
    switch (TaskSteps::Level()) {
    case 4: LevelComplete(); break;
    case 7:
        Debug::Log("21");
        LevelComplete1();
        break;
    }
}

void GrassCutting::LevelComplete() {
    GameManager& game = GameManager::Current();
    PlayerScript& player = Need(game, &GameManager::Player);
    player.transform().GetChild(2).gameObject().SetActive(false);
    Need(game, &GameManager::grassbundle).SetActive(true);
    TaskSteps::Checkpoint(3);
    Need(&GrassCutting::garbageSlider).gameObject().SetActive(false);
    TaskSteps::NextTask();
    player.changeontroll();
    player.transform().SetPosition(Need(&GrassCutting::newposition).transform().position());
}

void GrassCutting::LevelComplete1() {
    Debug::Log("31");
    GameManager& game = GameManager::Current();
    TaskSteps::Checkpoint(1);
    Need(game, &GameManager::wheatbundle).SetActive(true);
    TaskSteps::NextTask();
    PlayerScript& player = Need(game, &GameManager::Player);
    Need(game, &GameManager::PlayerCamera).SetActive(true);
    player.gameObject().SetActive(true);
    TaskSteps::ControlsOn();
    Need(game, &GameManager::RccCamera).SetActive(false);
    Need(game, &GameManager::RccCanves).SetActive(false);
    Need(game, &GameManager::Harvest).SetActive(false);
    Need(game, &GameManager::Truck).SetActive(true);
    player.transform().SetPosition(Need(&GrassCutting::newposition).transform().position());
    Need(&GrassCutting::garbageSlider).gameObject().SetActive(false);
}

void GrassCutting::Register(TypeRegistry& registry) {
    registry.Add<GrassCutting>("GrassCutting")
        .Field("totalGarbage", &GrassCutting::totalGarbage)
        .Field("destroyedGarbage", &GrassCutting::destroyedGarbage)
        .Field("particleEffect", &GrassCutting::particleEffect)
        .Field("newposition", &GrassCutting::newposition)
        .Field("rewardPanel", &GrassCutting::rewardPanel)
        .Field("garbageSlider", &GrassCutting::garbageSlider)
        .Field("rewardPanelShown", &GrassCutting::rewardPanelShown)
        .Op("ShowRewardedAdForgarbage", &GrassCutting::ShowRewardedAdForgarbage)
        .Op("OnWatchVideo", &GrassCutting::OnWatchVideo);
}

}  // namespace furrow
