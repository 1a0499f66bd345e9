#include <set>

#include "GamePlayRules.h"
#include "LevelChains.h"
#include "Vehiclescript.h"
#include "platform/GameObject.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/leveldata.h"

namespace furrow {
namespace {

/// The object a holder names in this level; null when it is missing (other rules say why).
GameObject* Resolve(const ZoneHolder& h, GameObject& root, const leveldata& tasks, const PlayerScript* farmer) {
    if (h.playerField) return FieldObject(farmer, h.playerField);
    if (h.checkpoint < 0) return &root;
    if (h.checkpoint >= static_cast<int>(tasks.Checkpoints.size())) return nullptr;
    GameObject* marker = tasks.Checkpoints[static_cast<std::size_t>(h.checkpoint)].get();
    if (!marker || h.child < 0) return marker;
    if (h.child >= marker->transform().childCount()) return nullptr;
    return &marker->transform().GetChild(h.child).gameObject();
}

/// The first zone with `tag` that shows with `holder`, in scene order, leaving out used ones.
GameObject* FindZone(GameObject& holder, const std::string& tag, const std::set<const GameObject*>& used) {
    GameObject* found = nullptr;
    ForEachBelow(holder, [&](GameObject& o) {
        if (!found && o.tag == tag && !used.count(&o) && HasEnabledCollider(o) && ShowsWith(o, holder)) found = &o;
    });
    return found;
}

struct Vehicle {
    const char* field;
    const char* name;
};

Vehicle VehicleOf(ZoneMeeter meeter) {
    switch (meeter) {
        case ZoneMeeter::Truck: return {"Truck", "the truck"};
        case ZoneMeeter::Tractor: return {"Tractor", "the tractor"};
        case ZoneMeeter::Harvester: return {"Harvest", "the harvester"};
        case ZoneMeeter::PloughChooser: return {nullptr, "the plough chooser"};
        case ZoneMeeter::Farmer: break;
    }
    return {nullptr, nullptr};
}

/// A vehicle meets its zones through its own task script.
void CheckVehicleScript(const GamePlayScene& game, const Vehicle& vehicle, const std::string& step,
                        std::set<std::string>& reported, SceneProblems& out) {
    if (!vehicle.field || !game.manager || reported.count(vehicle.field)) return;
    const GameObject* object = FieldObject(game.manager, vehicle.field);
    if (!object || object->GetComponent<Vehiclescript>()) return;
    reported.insert(vehicle.field);
    out.Add(&game.manager->gameObject(), std::string("GameManager.") + vehicle.field + " \"" + object->Path() +
                                             "\" has no Vehiclescript to meet the zone of " + step);
}

/// Who acts while a zone waits: the plough chooser rides the tractor.
ZoneMeeter Actor(ZoneMeeter m) { return m == ZoneMeeter::PloughChooser ? ZoneMeeter::Tractor : m; }

/// The markers (and the level root) shown before step `s` while only others than its meeter were
/// about: the farmer meets no zone while he drives, nor does a vehicle while it stands. A zone of
/// `s` may wait there as well as under the marker that reveals it.
std::vector<ZoneHolder> EarlierHolders(const LevelChain& chain, std::size_t s) {
    std::vector<ZoneHolder> earlier;
    const ZoneMeeter meeter = Actor(chain.zones[s].meeter);
    for (std::size_t r = s; r-- > 0;) {
        if (Actor(chain.zones[r].meeter) == meeter) break;  // about since then: it could have met the zone early
        for (const ZoneHolder& h : chain.zones[r].holders)
            if (h.child < 0 && !h.playerField) earlier.push_back(h);  // markers and the root stay shown
    }
    return earlier;
}

/// Where an unused zone with the tag waits instead, so that a misplaced zone reads as one.
std::string ElsewhereHint(const leveldata& tasks, const std::string& tag, const std::set<const GameObject*>& used) {
    for (std::size_t i = 0; i < tasks.Checkpoints.size(); ++i)
        if (GameObject* marker = tasks.Checkpoints[i].get(); marker && FindZone(*marker, tag, used))
            return " (an unused one sits under Checkpoints[" + std::to_string(i) + "])";
    return "";
}

/// Each step's zone sits under one of the objects that reveal it, or under a marker shown earlier
/// while its meeter could not reach it. A zone met once is switched off, so a later step needs
/// another; a marker that is itself the zone shows again when revealed.
void CheckZones(const GamePlayScene& game, const LevelChain& chain, GameObject& root, const leveldata& tasks,
                std::set<std::string>& vehiclesReported, SceneProblems& out) {
    std::set<const GameObject*> used;
    for (std::size_t s = 0; s < chain.zones.size(); ++s) {
        const ChainZone& zone = chain.zones[s];
        const std::string step = "level " + std::to_string(chain.level) + " step " + zone.step;
        const Vehicle vehicle = VehicleOf(zone.meeter);
        CheckVehicleScript(game, vehicle, step, vehiclesReported, out);
        std::vector<ZoneHolder> holders = zone.holders;
        const auto earlier = EarlierHolders(chain, s);
        holders.insert(holders.end(), earlier.begin(), earlier.end());
        GameObject* first = nullptr;
        GameObject* found = nullptr;
        for (const ZoneHolder& h : holders) {
            GameObject* holder = Resolve(h, root, tasks, game.farmer);
            if (!holder) continue;
            if (!first) first = holder;
            if ((found = FindZone(*holder, zone.tag, used))) {
                if (found != holder) used.insert(found);
                break;
            }
        }
        if (first && !found) {
            const std::string meeter = vehicle.name ? std::string(vehicle.name) + " at " : "";
            out.Add(first, "no \"" + std::string(zone.tag) + "\" zone for " + meeter + step +
                               ElsewhereHint(tasks, zone.tag, used));
        }
    }
}

/// A zone a revealed marker shows that none of the level's rows answers looks like a step to a
/// player, who goes there and sees it vanish with nothing done.
void CheckAnswered(const LevelChain& chain, const leveldata& tasks, SceneProblems& out) {
    std::set<std::string> answered = {"fail"};
    std::set<int> revealed;
    for (const ChainZone& zone : chain.zones) {
        answered.insert(zone.tag);
        for (const ZoneHolder& h : zone.holders)
            if (h.checkpoint >= 0) revealed.insert(h.checkpoint);
    }
    for (int i : revealed) {
        if (i >= static_cast<int>(tasks.Checkpoints.size())) continue;  // reported with the list
        GameObject* marker = tasks.Checkpoints[static_cast<std::size_t>(i)].get();
        if (!marker) continue;
        ForEachBelow(*marker, [&](GameObject& o) {
            if (!o.tag.empty() && !answered.count(o.tag) && HasEnabledCollider(o) && ShowsWith(o, *marker))
                out.Add(&o, "a \"" + o.tag + "\" zone shown with Checkpoints[" + std::to_string(i) +
                                "] that no row of level " + std::to_string(chain.level) + " answers");
        });
    }
}

}  // namespace

void CheckLevelChains(const GamePlayScene& game, SceneProblems& out) {
    std::set<std::string> vehiclesReported;
    for (const LevelChain& chain : LevelChains()) {
        GameObject* root = game.LevelRoot(chain.level);
        if (!root) continue;  // the list's own rule reports a missing level root
        const std::string level = "level " + std::to_string(chain.level);
        const leveldata* tasks = game.Tasks(chain.level);
        if (!tasks) {
            out.Add(root, "no leveldata for " + level);
            continue;
        }
        if (tasks->taskMessages.size() < static_cast<std::size_t>(chain.taskAdvances))
            out.Add(&tasks->gameObject(), "leveldata.taskMessages has " + std::to_string(tasks->taskMessages.size()) +
                                              " texts; " + level + " advances its task " +
                                              std::to_string(chain.taskAdvances) + " times");
        const int last = chain.LastCheckpoint();
        if (static_cast<int>(tasks->Checkpoints.size()) <= last)
            out.Add(&tasks->gameObject(), "leveldata.Checkpoints has " + std::to_string(tasks->Checkpoints.size()) +
                                              " markers; " + level + " reveals Checkpoints[" + std::to_string(last) + "]");
        CheckZones(game, chain, *root, *tasks, vehiclesReported, out);
        CheckAnswered(chain, *tasks, out);
    }
}

}  // namespace furrow
