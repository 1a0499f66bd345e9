#pragma once
#include <functional>
#include <string>

#include "SceneValidator.h"

namespace furrow {

class Component;
class GameManager;
class LevelManger;
class PlayerScript;
class leveldata;

/// The gameplay scene's central components, found once for the rules that walk the levels.
struct GamePlayScene {
    const Scene& scene;
    const LevelManger& lifecycle;
    const GameManager* manager;  ///< null when the scene has none (reported)
    const PlayerScript* farmer;  ///< the manager's `Player`, or null

    /// The root of level n (1-based), or null when `Levels` has no such entry.
    GameObject* LevelRoot(int level) const;
    /// The task list on level n's root or below it, or null.
    const leveldata* Tasks(int level) const;
};

/// What the levels of a scene with a level lifecycle need; nothing for other scenes.
void CheckGamePlay(const Scene& scene, SceneProblems& out);

// The rule families, each in its own file.
/// Task texts, checkpoint indices and the zones each chain step meets under the marker that reveals it.
void CheckLevelChains(const GamePlayScene& game, SceneProblems& out);
/// The child slots the handlers address, the items to cut, the field tiles and the vegetable choice.
void CheckFarmItems(const GamePlayScene& game, SceneProblems& out);

/// True when `object` lies at or below `holder` and every object from it up to `holder`'s child
/// is active: it shows once `holder` is shown.
bool ShowsWith(const GameObject& object, const GameObject& holder);
/// True when the object carries an enabled collider, so a contact can reach it.
bool HasEnabledCollider(const GameObject& object);
/// Calls fn on root and everything below it, depth first in scene order.
void ForEachBelow(GameObject& root, const std::function<void(GameObject&)>& fn);
/// The object a reference field of `component` names by its registered name, or null.
GameObject* FieldObject(const Component* component, const char* field);

}  // namespace furrow
