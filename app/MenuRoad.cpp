#include "MenuRoad.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scripts/LevelManges.h"

namespace furrow {
namespace {

const std::string kCanvas = "/MainMenu/Canvas/";
const std::string kPrivacy = "/Consent/Canvas/PrivacyPanel";

}  // namespace

GameObject* MenuRoad::Find(const std::string& path) const {
    for (Scene* scene : engine_.loadedScenes())
        if (GameObject* found = scene->Find(path)) return found;
    return nullptr;
}

bool MenuRoad::Shown(const std::string& path) const {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
}

bool MenuRoad::InScene(const std::string& name) const { return engine_.activeScene().name() == name; }

bool MenuRoad::WaitFor(const std::function<bool()>& done, const std::string& what) {
    const double start = engine_.time().time;
    while (!done()) {
        // `done` is tested first, so a condition that already holds costs no frame. The limit
        // counts game time: a wait begun at 12 gives up once the time passes 72.
        if (engine_.time().time - start > kStepSeconds) {
            stopped = what + " did not come";
            return false;
        }
        engine_.Frame();
    }
    return true;
}

bool MenuRoad::Press(const std::string& path) {
    auto pressable = [&] {
        GameObject* o = Find(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && o->activeInHierarchy() && b->interactable && b->enabled();
    };
    if (!WaitFor(pressable, path)) return false;
    // No null check is needed: WaitFor returned right after `pressable` held, with no frame in
    // between.
    Find(path)->GetComponent<Button>()->Press();
    story_ << "  menu: pressed " << path.substr(path.find_last_of('/') + 1) << "\n";
    engine_.Frame();
    return true;
}

bool MenuRoad::ToMainMenu() {
    // After a level: home from its completion panel.
    if (InScene("GamePlay")) return Home();
    if (!InScene("MainMenu")) {
        if (!InScene("Consent") && !engine_.LoadSceneNow("Consent")) {
            stopped = "the consent scene did not load";
            return false;
        }
        // First launch: the privacy notice; later launches go straight on to the main menu.
        if (!WaitFor([&] { return Shown(kPrivacy) || InScene("MainMenu"); }, "the main menu")) return false;
        if (Shown(kPrivacy) && !Press(kPrivacy + "/AcceptButton")) return false;
        if (!WaitFor([&] { return InScene("MainMenu"); }, "the main menu")) return false;
    }
    return true;
}

bool MenuRoad::ThroughProfileOrGift() {
    const std::string avatar = kCanvas + "ProfileAvatarPanel", gift = kCanvas + "WelcomeGiftPanel";
    if (!WaitFor([&] { return Shown(avatar) || Shown(gift); }, "the profile or the welcome gift")) return false;
    // When both panels show, the profile goes first; the final press then waits for the gift, so
    // both roads end there.
    if (Shown(avatar)) {
        if (!Press(avatar + "/Avatars/Avatar1") || !Press(avatar + "/NextButton")) return false;
        if (!Press(kCanvas + "ProfileFlagPanel/NextButton")) return false;
        if (!Press(kCanvas + "ProfileNamePanel/SubmitButton")) return false;
    }
    return Press(gift + "/Box/CloseButton");
}

bool MenuRoad::ToLevel(int level) {
    stopped.clear();
    if (!ToMainMenu() || !ThroughProfileOrGift()) return false;
    if (!Press(kCanvas + "MenuPanel/PlayButton")) return false;
    if (!Press(kCanvas + "ShopPanel/SelectButton")) return false;
    const std::string button = kCanvas + "LevelSelectionPanel/Levels/Level" + std::to_string(level);
    if (!WaitFor([&] { return Shown(kCanvas + "LevelSelectionPanel"); }, "the level selection")) return false;
    GameObject* o = Find(button);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    // Tested here because Press would wait sixty game seconds for a locked button and then name
    // only its path. A button that is missing reads as locked too.
    if (!b || !b->interactable) {
        stopped = "level " + std::to_string(level) + " is locked";
        return false;
    }
    if (!Press(button)) return false;
    // Both must hold: the number alone may match before the scene has come, as for level 1 on a
    // fresh run, where GameHost sets it to 1.
    return WaitFor([&] { return InScene("GamePlay") && LevelManges::Levelnumber == level; }, "the gameplay scene");
}

bool MenuRoad::Home() {
    stopped.clear();
    if (!Press("/GamePlay/Panels/CompletePanel/HomeButton")) return false;
    return WaitFor([&] { return InScene("MainMenu"); }, "the main menu");
}

}  // namespace furrow
