/*
 * Checks that the gameplay scene holds what the item handlers count on: children at fixed indexes,
 * as many items to cut as the cutter expects, enough field tiles for each pass, and models and
 * folders for each vegetable on offer. The checks only read the scene and add a line to the
 * problem list for each mismatch. They run one after another and do not depend on each other's
 * results. Where an object they start from is missing they mostly return quietly, so one gap does
 * not set off a string of further reports.
 */
#include <functional>
#include <map>
#include <set>
#include <variant>

#include "FieldPass.h"
#include "GamePlayRules.h"
#include "TerrainPainter.h"
#include "Vehiclescript.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/grasscuting.h"
#include "scripts/leveldata.h"
#include "seeder.h"
#include "seedertexture.h"

namespace furrow {
namespace {

/// An object the handlers reach children of by index, the highest index they use, and why.
struct ChildSlot {
    // Null when the scene lacks the object; such a slot is skipped.
    const GameObject* object;
    int child;
    const char* what;
};

const GameObject* ObjectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }

// Gives null when the level has no task data, when its list is too short and when the entry is
// empty, so callers need a single test.
const GameObject* Checkpoint(const GamePlayScene& game, int level, int i) {
    const leveldata* tasks = game.Tasks(level);
    return tasks && i < static_cast<int>(tasks->Checkpoints.size()) ? tasks->Checkpoints[static_cast<std::size_t>(i)].get()
                                                                    : nullptr;
}

void CheckChildSlots(const GamePlayScene& game, SceneProblems& out) {
    const GameManager* m = game.manager;
    const PlayerScript* farmer = game.farmer;
    // Children of objects a field names are declared beside the field; these are the level's own.
    const ChildSlot slots[] = {
        {ObjectOf(farmer), 2, "the farmer's body (children 0 and 1) and the grass cutter in hand"},
        {game.LevelRoot(5), 1, "what level 5 hides after the cow wash"},
        {Checkpoint(game, 4, 3), 4, "level 4's second grass station, shown as child 3 hides"},
        {Checkpoint(game, 5, 2), 3, "level 5's second can station"},
    };
    for (const ChildSlot& slot : slots) {
        if (!slot.object) continue;
        const int count = slot.object->transform().childCount();
        // Indexes start at 0, so a slot using child 4 needs at least five children.
        if (count <= slot.child)
            out.Add(slot.object, "has " + std::to_string(count) + " children; the handlers use child " +
                                     std::to_string(slot.child) + " (" + slot.what + ")");
    }
    // Both fields have to lead to the same object. The comparison is made only when both are set.
    if (m && m->Vehicle && m->Truck && &m->Vehicle->gameObject() != m->Truck.get())
        out.Add(&m->gameObject(), "GameManager.Vehicle \"" + m->Vehicle->gameObject().Path() +
                                      "\" is not the Vehiclescript of GameManager.Truck \"" + m->Truck->Path() + "\"");
}

constexpr const char* kCuttableTag = "Garbage";

/// A field to clear is done when the cutter has counted `totalGarbage` items, so that must be
/// the number of items it can reach: those tagged "Garbage" that show with the level and can be hit.
void CheckCutting(const GamePlayScene& game, int level, const GameObject* tool, const char* toolName, SceneProblems& out) {
    GameObject* root = game.LevelRoot(level);
    if (!root) return;
    const std::string which = "level " + std::to_string(level);
    // The tool is searched first and the level root second, inactive objects included, because a
    // tool may be hidden until its task begins. The first cutter found supplies the expected
    // count.
    const GrassCutting* cutter = tool ? tool->GetComponentInChildren<GrassCutting>(true) : nullptr;
    if (!cutter) cutter = root->GetComponentInChildren<GrassCutting>(true);
    if (!cutter) {
        out.Add(root, std::string("no GrassCutting clears ") + which + "'s field (on " + toolName +
                          " or under the level root)");
        return;
    }
    int reachable = 0;
    ForEachBelow(*root, [&](GameObject& o) {
        // Items that stay hidden when the level shows, or have no enabled collider, do not count,
        // as the cutter could not hit them.
        if (o.tag == kCuttableTag && HasEnabledCollider(o) && ShowsWith(o, *root)) ++reachable;
    });
    // The numbers must match exactly. With 40 expected and 38 reachable the field would never be
    // done; with 42 it would be done while two items still stand.
    if (reachable != cutter->totalGarbage)
        out.Add(&cutter->gameObject(), "GrassCutting.totalGarbage is " + std::to_string(cutter->totalGarbage) + "; " +
                                           which + " has " + std::to_string(reachable) + " \"Garbage\" items to cut");
}

// Collects the components of type T, or of a type derived from it, in the order the scene visits
// its objects. The pointers belong to the scene and must not outlive it.
template <class T>
std::vector<const T*> FindAll(const Scene& scene) {
    std::vector<const T*> found;
    scene.ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<const T*>(c.get())) found.push_back(t);
    });
    return found;
}

bool IsTile(const GameObject* o) { return o && o->tag == FieldPass::kTileTag && o->GetComponent<BoxCollider>(); }

/// Level 6 passes the field three times; every pass counts 185 tiles, and each later pass
/// counts the tiles a seeder list switches back on.
void CheckFieldPasses(const GamePlayScene& game, SceneProblems& out) {
    GameObject* root = game.LevelRoot(6);
    if (!root) return;
    if (FindAll<TerrainTextureChanger>(game.scene).empty())
        out.Add(root, "no TerrainTextureChanger ploughs level 6's field");
    if (FindAll<seedertexture>(game.scene).empty()) out.Add(root, "no seedertexture seeds and waters level 6's field");
    const auto seeders = FindAll<seeder>(game.scene);
    if (seeders.empty()) out.Add(root, "no seeder lists level 6's field tiles");
    std::set<const GameObject*> tiles;
    for (const seeder* s : seeders) {
        // A set, so a tile listed twice counts once and the list comes out short.
        std::set<const GameObject*> listed;
        bool reported = false;
        for (std::size_t i = 0; i < s->seederobjectes.size(); ++i) {
            const GameObject* o = s->seederobjectes[i].get();
            // Only the first wrong entry of each seeder is reported, to keep a badly filled list
            // from flooding the output. Empty entries get no message of their own but lower the
            // count below.
            if (IsTile(o)) listed.insert(o);
            else if (o && !reported) {
                reported = true;
                out.Add(&s->gameObject(), "seeder.seederobjectes[" + std::to_string(i) + "] \"" + o->Path() +
                                              "\" is no field tile (tag \"Garbage\" with a BoxCollider)");
            }
        }
        if (listed.size() != static_cast<std::size_t>(FieldPass::kTiles))
            out.Add(&s->gameObject(), "seeder.seederobjectes holds " + std::to_string(listed.size()) +
                                          " field tiles; a pass counts " + std::to_string(FieldPass::kTiles));
        // Seeders may share tiles; the union holds each tile once for the checks that follow.
        tiles.insert(listed.begin(), listed.end());
    }
    int ploughable = 0, unpainted = 0;
    for (const GameObject* tile : tiles) {
        // IsTile let only objects with a BoxCollider into the set, so the pointer is not null
        // here.
        if (tile->GetComponent<BoxCollider>()->enabled()) ++ploughable;
        if (!tile->GetComponent<Renderer>()) ++unpainted;
    }
    // More tiles than a pass counts are accepted, fewer are not. An empty set is skipped because
    // the seeder checks above have already reported it.
    if (!tiles.empty() && ploughable < FieldPass::kTiles)
        out.Add(root, std::to_string(ploughable) + " field tiles start with their collider on; the ploughing pass counts " +
                          std::to_string(FieldPass::kTiles));
    if (unpainted > 0) out.Add(root, std::to_string(unpainted) + " field tiles have no Renderer to show the worked soil");
}

constexpr int kVegetablesPicked = 5;

/// Level 2 picks five vegetables of the chosen kind, one folder after another; levels 2 and 3
/// show the chosen kind in the bucket and on the cutting board.
void CheckVegetableChoice(const GamePlayScene& game, SceneProblems& out) {
    // Needs the level, the manager and the farmer together; without any one of them there is
    // nothing to compare.
    GameObject* root = game.LevelRoot(2);
    if (!root || !game.manager || !game.farmer) return;
    // The first button for a vegetable is kept so that a bad choice can be reported on the object
    // that makes it. Bindings whose argument is not a number are passed over.
    std::map<int, const GameObject*> choices;  // vegetable -> the first button choosing it
    for (const Button* button : FindAll<Button>(game.scene))
        for (const ClickBinding& b : button->onClick)
            if (b.type == "GameManager" && b.operation == "SelectVeg")
                if (auto* v = std::get_if<double>(&b.arg)) choices.emplace(static_cast<int>(*v), &button->gameObject());
    if (choices.empty()) out.Add(root, "no button calls GameManager.SelectVeg for level 2's vegetable choice");
    const auto& groups = game.manager->vegetables;
    const PlayerScript& farmer = *game.farmer;
    for (const auto& [v, button] : choices) {
        const std::string which = "vegetable " + std::to_string(v);
        // A choice outside the groups cannot be looked up, so the remaining checks are skipped for
        // it.
        if (v < 0 || v >= static_cast<int>(groups.size())) {
            out.Add(button,
                    "chooses " + which + "; GameManager.vegetables has " + std::to_string(groups.size()) + " groups");
            continue;
        }
        if (v >= static_cast<int>(farmer.basketveg.size()))
            out.Add(&farmer.gameObject(), "PlayerScript.basketveg has no model for " + which);
        if (v >= static_cast<int>(farmer.cuttingveg.size()))
            out.Add(&farmer.gameObject(), "PlayerScript.cuttingveg has no model for " + which);
        const GameObject* group = groups[static_cast<std::size_t>(v)].get();
        if (!group) continue;
        int folders = 0;
        // Only direct children count as folders, and only those with the tag; other children of
        // the group are ignored.
        for (const Transform* child : group->transform().children()) {
            const GameObject& folder = child->gameObject();
            if (folder.tag != "eggplant") continue;
            if (folder.GetComponent<BoxCollider>()) ++folders;
            // Exactly one child is reported, since the second of the two hidden indexes would then
            // be missing.
            if (folder.transform().childCount() == 1) out.Add(&folder, "has 1 child; picking it hides children 0 and 1");
        }
        // Five is the least a group may have; more folders are fine.
        if (folders < kVegetablesPicked)
            out.Add(group, "has " + std::to_string(folders) + " \"eggplant\" folders with a BoxCollider; level 2 picks " +
                               std::to_string(kVegetablesPicked));
    }
}

}  // namespace

void CheckFarmItems(const GamePlayScene& game, SceneProblems& out) {
    CheckChildSlots(game, out);
    const GameObject* farmer = ObjectOf(game.farmer);
    // The grass cutter is child 2 of the farmer. If it is missing, CheckChildSlots has reported
    // that and CheckCutting looks under the level root instead.
    const GameObject* cutterInHand =
        farmer && farmer->transform().childCount() > 2 ? &farmer->transform().GetChild(2).gameObject() : nullptr;
    CheckCutting(game, 4, cutterInHand, "the farmer's grass cutter", out);
    CheckCutting(game, 7, game.manager ? game.manager->Harvest.get() : nullptr, "the harvester", out);
    CheckFieldPasses(game, out);
    CheckVegetableChoice(game, out);
}

}  // namespace furrow
