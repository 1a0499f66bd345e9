/*
 * Looks up the level lifecycle, the game manager and the farmer once, then passes them as a
 * GamePlayScene to the two rule families, which add what they find to `out`. A scene without a
 * LevelManger is left alone. The helpers for level roots, tree walks and named fields are shared
 * with those families and answer null or false for what is absent.
 */
#include "GamePlayRules.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

namespace furrow {
namespace {
template <class T>
const T* FindFirst(const Scene& scene) {
    const T* found = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        // The walk goes on after a match, so this test keeps a later one from replacing the first.
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}
}  // namespace

GameObject* GamePlayScene::LevelRoot(int level) const {
    const auto& roots = lifecycle.Levels;
    // Level 1 reads `Levels[0]`; the lower bound is tested before the cast, where level 0 would
    // wrap to a huge index.
    return level >= 1 && level <= static_cast<int>(roots.size()) ? roots[static_cast<std::size_t>(level - 1)].get()
                                                                 : nullptr;
}

const leveldata* GamePlayScene::Tasks(int level) const {
    GameObject* root = LevelRoot(level);
    return root ? root->GetComponentInChildren<leveldata>(true) : nullptr;
}

bool ShowsWith(const GameObject& object, const GameObject& holder) {
    for (const GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        // The holder is met before its own active flag is read, so a zone below a still hidden
        // marker counts.
        if (o == &holder) return true;
        if (!o->activeSelf()) return false;
    }
    return false;
}

bool HasEnabledCollider(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->enabled()) return true;
    return false;
}

void ForEachBelow(GameObject& root, const std::function<void(GameObject&)>& fn) {
    fn(root);
    for (Transform* child : root.transform().children()) ForEachBelow(child->gameObject(), fn);
}

GameObject* FieldObject(const Component* component, const char* field) {
    if (!component) return nullptr;
    const ComponentType* type = TypeRegistry::Instance().Find(typeid(*component));
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    return info && info->object ? info->object(*component, -1) : nullptr;
}

void CheckGamePlay(const Scene& scene, SceneProblems& out) {
    const LevelManger* lifecycle = FindFirst<LevelManger>(scene);
    if (!lifecycle) return;
    const GameManager* manager = FindFirst<GameManager>(scene);
    // Reported but not fatal: the farmer is then null too, and the checks below still run.
    if (!manager) out.Add(&lifecycle->gameObject(), "the gameplay scene has no GameManager");
    GamePlayScene game{scene, *lifecycle, manager, manager ? manager->Player.get() : nullptr};

    for (std::size_t i = 0; i < lifecycle->player_pos.size(); ++i)
        if (!lifecycle->player_pos[i].p_transform)
            out.Add(&lifecycle->gameObject(), "LevelManger.player_pos[" + std::to_string(i) + "].p_transform is not set");
    CheckLevelChains(game, out);
    CheckFarmItems(game, out);
}

}  // namespace furrow
