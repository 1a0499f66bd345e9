#include "scripts/GameTypes.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "AdsManager/Scripts/PrivacyCheck.h"
#include "AdsManager/Scripts/PrivacyHandler.h"
#include "CrossPromotion/Scripts/CPBannerAd.h"
#include "CrossPromotion/Scripts/CPInterstitialAd.h"
#include "CrossPromotion/Scripts/CPManager.h"
#include "CustomEvents.h"
#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "TerrainPainter.h"
#include "Vehiclescript.h"
#include "seeder.h"
#include "seedertexture.h"
#include "effects/Animationtexture.h"
#include "mainmenu.h"
#include "newtexture.h"
#include "platform/TypeRegistry.h"
#include "scripts/AnimalMovement.h"
#include "scripts/PickLabel.h"
#include "scripts/GameManager.h"
#include "scripts/KivArrowMovement.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/LevelSelection.h"
#include "scripts/PathRotation.h"
#include "scripts/PlayerScript.h"
#include "scripts/UIActionManager.h"
#include "scripts/UI_SlideIn.h"
#include "scripts/Shop.h"
#include "scripts/SoundSettings.h"
#include "scripts/ZebProfileManager.h"
#include "scripts/grasscuting.h"
#include "scripts/leveldata.h"

namespace furrow {

// Each game component describes its own fields and operations in a static Register; this is the
// one list of them. Add one line per type (edit in place: several areas add lines here).
void RegisterGameTypes(TypeRegistry& registry) {
    AdsManager::Register(registry);
    PrivacyCheck::Register(registry);
    SoundSettings::Register(registry);
    PrivacyHandler::Register(registry);
    FirebaseManager::Register(registry);
    CustomEvents::Register(registry);
    LevelManges::Register(registry);
    GameManager::Register(registry);
    LevelManger::Register(registry);
    leveldata::Register(registry);
    PlayerScript::Register(registry);
    Vehiclescript::Register(registry);
    GrassCutting::Register(registry);
    AnimalMovement::Register(registry);
    PickLabel::Register(registry);
    KivArrowMovement::Register(registry);
    Animationtexture::Register(registry);
    PathRotation::Register(registry);
    TerrainTextureChanger::Register(registry);
    seedertexture::Register(registry);
    seeder::Register(registry);
    // Menus: main menu, level selection, profile, shop, stand-alone character.
    mainmenu::Register(registry);
    LevelSelection::Register(registry);
    ZebProfileManager::Register(registry);
    Shop::Register(registry);
    newtexture::Register(registry);
    // UI motion effects
    UIActionManager::Register(registry);
    UI_SlideIn::Register(registry);
    // House ads
    CPManager::Register(registry);
    CPBannerAd::Register(registry);
    CPInterstitialAd::Register(registry);
    (void)registry;
}

void RegisterGameTypesOnce() {
    static const bool filled = (RegisterGameTypes(TypeRegistry::Instance()), true);
    (void)filled;
}

}  // namespace furrow
