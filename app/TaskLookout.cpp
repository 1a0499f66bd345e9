#include "TaskLookout.h"

#include <algorithm>
#include <set>

#include "TerrainPainter.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/VehicleController.h"
#include "platform/WalkController.h"
#include "scripts/GameManager.h"
#include "scripts/PlayerScript.h"
#include "scripts/grasscuting.h"
#include "scripts/leveldata.h"
#include "seedertexture.h"

namespace furrow {
namespace {

// Garbage is in both tag sets, so a field item that opens counts as news whoever is moving,
// although Eligible judges it by the tool alone. The fail tag is in neither, so such a zone
// opening is no news.
const std::set<std::string, std::less<>> kFarmerTags = {"basket", "basket1", "well", "well1", "well11",
                                                        "vehicle", "finish", "eggplant", "Garbage"};
const std::set<std::string, std::less<>> kVehicleTags = {"basket1", "well", "well1", "finish", "Boss", "Garbage"};
/// Items gathered all in one go, rather than stations visited one a step.
const std::set<std::string, std::less<>> kCollections = {"eggplant", "Garbage"};
/// Zones the bot never enters.
constexpr const char* kFailTag = "fail";
/// Field items: grass, wheat, field tiles.
constexpr const char* kItemTag = "Garbage";
/// A marker shown this near a zone points at it (metres on the ground).
constexpr float kMarkerReach = 8;
/// Observations between two looks at where a zone is (a zone on a vehicle moves with it).
constexpr long long kRecheckObservations = 15;

/// What a player presses, by the operation the button calls; a purchase only when affordable.
struct Choice {
    const char* call;
    bool purchase;
};
constexpr Choice kChoices[] = {
    {"PlayerScript.itempick", false},  {"GameManager.SelectVeg", false},  {"GameManager.Selectknife", false},
    {"PlayerScript.seedselect1", false}, {"TerrainTextureChanger.OnPlough", false},
    {"GameManager.offmessage", false}, {"GameManager.buyhencage", true}, {"GameManager.buyhen", true},
    {"GameManager.buyfeed", true},
};

const Choice* ChoiceOf(const Button& button) {
    for (const ClickBinding& b : button.onClick)
        for (const Choice& c : kChoices)
            if (b.type + "." + b.operation == c.call) return &c;
    return nullptr;
}

bool Under(const Component& c, const GameObject& root) { return c.transform().IsChildOf(root.transform()); }

GroundBox Ground(const Collider::Bounds& b) { return {b.min.x, b.min.z, b.max.x, b.max.z}; }

}  // namespace

void TaskLookout::Met(const Collider& zone) {
    revealed_[zone.id()].met = true;
    if (kCollections.contains(zone.tag())) return;
    for (const Zone& z : zones_)
        if (z.collider == &zone) revealMet_[z.revealed] = observation_;
    lastMetTag_ = zone.tag();
}

// The engine's walk changes only when objects or components come or go: what each component is
// to the bot is worked out then, not every frame.
void TaskLookout::Classify(const std::vector<Component*>& walk) {
    triggers_.clear();
    solidsAll_.clear();
    buttonsAll_.clear();
    purchases_.clear();
    vehiclesAll_.clear();
    toolsAll_.clear();
    for (Component* c : walk) {
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            if (!collider->isTrigger) solidsAll_.push_back(collider);
            else {
                const std::string& tag = collider->tag();
                // A map's entries stay where they are, so each trigger keeps its own at hand.
                triggers_.push_back({collider, &revealed_[collider->id()], kFarmerTags.contains(tag),
                                     kVehicleTags.contains(tag), tag == kItemTag, kCollections.contains(tag)});
            }
        } else if (auto* button = dynamic_cast<Button*>(c)) {
            if (const Choice* choice = ChoiceOf(*button)) {
                buttonsAll_.push_back(button);
                if (choice->purchase) purchases_.push_back(button);
            }
        } else if (auto* vehicle = dynamic_cast<VehicleController*>(c)) {
            vehiclesAll_.push_back(vehicle);
        } else if (dynamic_cast<GrassCutting*>(c) || dynamic_cast<TerrainTextureChanger*>(c) ||
                   dynamic_cast<seedertexture*>(c)) {
            toolsAll_.push_back(c);
        }
    }
}

void TaskLookout::Observe(Engine& engine) {
    ++observation_;
    if (engine.walkVersion() != walkVersion_) {
        Classify(engine.components());
        walkVersion_ = engine.walkVersion();
    }
    // What is live changes only with the engine's liveness version: the lists are kept till then.
    if (walkVersion_ != liveWalk_ || engine.livenessVersion() != liveAt_) {
        liveTriggers_.clear();
        for (const Trigger& t : triggers_)
            if (t.collider->isActiveAndEnabled()) liveTriggers_.push_back(&t);
        solids_.clear();
        for (Collider* c : solidsAll_)
            if (c->isActiveAndEnabled()) solids_.push_back(c);
        vehicles_.clear();
        for (VehicleController* v : vehiclesAll_)
            if (v->isActiveAndEnabled()) vehicles_.push_back(v);
        sweepers_.clear();
        for (Component* tool : toolsAll_)
            if (auto* own = tool->GetComponent<Collider>(); tool->isActiveAndEnabled() && own && own->isActiveAndEnabled())
                sweepers_.push_back(own);
        liveWalk_ = walkVersion_;
        liveAt_ = engine.livenessVersion();
    }
    zones_.clear();
    zoneReveals_.clear();
    for (const Trigger* live : liveTriggers_) {
        const Trigger& t = *live;
        Collider* collider = t.collider;
        Reveal& r = *t.reveal;
        if (r.seen != observation_ - 1) {
            // Enterable again (or for the first time): news, if it is a station or a field item.
            r.when = observation_;
            r.met = false;
            if (t.forFarmer || t.forVehicle) {
                latest_ = observation_;
                lastNews_ = observation_;
            }
        }
        r.seen = observation_;
        zones_.push_back({collider, r.when, r.bounds, t.forFarmer, t.forVehicle, t.fieldItem, t.collected});
        zoneReveals_.push_back(&r);
    }
    ObserveMarkers();
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        Zone& z = zones_[i];
        Reveal& r = *zoneReveals_[i];
        if (r.when == observation_ || markersChanged_ || observation_ - r.checked >= kRecheckObservations) {
            r.bounds = z.bounds = z.collider->WorldBounds();
            r.news = NewsOf(z);
            r.checked = observation_;
        }
        z.revealed = r.news;
    }

    std::vector<Button*> buttons;
    for (Button* b : buttonsAll_)
        if (b->isActiveAndEnabled() && b->interactable) buttons.push_back(b);
    // A button counts once per showing.
    for (auto it = pressed_.begin(); it != pressed_.end();)
        it = std::find(buttons.begin(), buttons.end(), it->first) == buttons.end() ? pressed_.erase(it) : std::next(it);
    for (Button* b : buttons)
        if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) lastNews_ = observation_;
    buttons_ = std::move(buttons);
    GameManager* game = GameManager::instance;
    allCollected_ = game && game->isAllCollected;
}

// The task list's checkpoint markers and the farmer's extra markers and guide, down to every
// object under them: a beam or an arrow coming up is what a player sees.
void TaskLookout::ObserveMarkers() {
    std::vector<GameObject*> roots;
    if (leveldata* tasks = leveldata::instance)
        for (const Handle<GameObject>& c : tasks->Checkpoints) roots.push_back(c.get());
    if (GameManager* game = GameManager::instance; game && game->Player)
        for (auto field : {&PlayerScript::checkpoint5th, &PlayerScript::checkpoint9th, &PlayerScript::waypointlevel9})
            roots.push_back((game->Player.get()->*field).get());
    markerObjects_.clear();
    for (GameObject* root : roots)
        if (root && root->activeInHierarchy()) root->transform().CollectSubtree(markerObjects_);
    bool changed = false;
    std::size_t up = 0;
    for (GameObject* o : markerObjects_) {
        if (!o->activeInHierarchy()) continue;
        ++up;
        Reveal& r = markersShown_[o];
        if (r.seen != observation_ - 1) {
            r.when = observation_;
            latest_ = observation_;
            lastNews_ = observation_;
            changed = true;
        }
        r.seen = observation_;
    }
    // A marker going down sets no flag, but the count shows it: three before and two now forces a
    // rebuild. When one goes down as another comes up, the count is equal and changed catches it.
    markersChanged_ = changed || up != markersUp_;
    markersUp_ = up;
    if (!markersChanged_) return;
    // Where the visible ones stand: only what draws something points anywhere.
    markers_.clear();
    for (GameObject* o : markerObjects_) {
        auto* look = o->GetComponent<Renderer>();
        if (o->activeInHierarchy() && look && look->enabled())
            markers_.push_back({o->transform().position(), markersShown_[o].when});
    }
}

// A zone opened at 40 with a visible marker shown beside it at 90 is dated 90. Once that marker is
// hidden, the next calculation falls back to 40, because only markers now in markers_ count.
long long TaskLookout::NewsOf(const Zone& zone) const {
    auto it = revealed_.find(zone.collider->id());
    long long news = it != revealed_.end() ? it->second.when : 0;
    const Collider::Bounds& b = zone.bounds;
    for (const Sight& m : markers_) {
        // Measures from the marker to the edge of the box, zero where it lies within. For a box
        // from x = 10 to 14, a marker at 8 gives dx = 2; with dz = 3 that makes 13, within the
        // squared limit of 64.
        float dx = std::max({b.min.x - m.at.x, 0.0f, m.at.x - b.max.x});
        float dz = std::max({b.min.z - m.at.z, 0.0f, m.at.z - b.max.z});
        if (dx * dx + dz * dz <= kMarkerReach * kMarkerReach) news = std::max(news, m.when);
    }
    return news;
}

// The mover's colliders on shown objects, in the order a search down its objects finds them; the
// search itself is made again only when an object or component came, went or changed parent.
std::vector<Collider*> TaskLookout::CollidersOf(const GameObject& mover) const {
    const unsigned long long at = mover.scene().engine().structureVersion();
    if (&mover != collidersOf_ || at != collidersAt_) {
        collidersAll_ = mover.GetComponentsInChildren<Collider>(true);
        collidersOf_ = &mover;
        collidersAt_ = at;
    }
    std::vector<Collider*> shown;
    for (Collider* c : collidersAll_)
        if (c->gameObject().activeInHierarchy()) shown.push_back(c);
    return shown;
}

Mover TaskLookout::CurrentMover() const {
    Mover m;
    GameManager* game = GameManager::instance;
    if (!game) return m;
    PlayerScript* farmer = game->Player.get();
    if (farmer && farmer->gameObject().activeInHierarchy()) {
        m.object = &farmer->gameObject();
        m.colliders = CollidersOf(*m.object);
        m.walker = farmer->GetComponent<WalkController>();
        GameObject* controls = game->canves.get();
        m.controlsUp = m.walker && m.walker->isActiveAndEnabled() && controls && controls->activeInHierarchy();
        return m;
    }
    for (VehicleController* v : vehicles_) {
        if (!v->engineRunning) continue;
        auto* body = v->GetComponent<Rigidbody>();
        if (body && body->isKinematic) continue;
        m.object = &v->gameObject();
        m.colliders = CollidersOf(*m.object);
        m.vehicle = v;
        GameObject* controls = game->RccCanves.get();
        m.controlsUp = !controls || controls->activeInHierarchy();
        return m;
    }
    return m;
}

Button* TaskLookout::ButtonToPress(bool stalled) const {
    GameManager* game = GameManager::instance;
    for (Button* b : buttons_) {
        if (pressed_.contains(b) && !stalled) continue;
        const bool purchase = std::find(purchases_.begin(), purchases_.end(), b) != purchases_.end();
        if (purchase && (!game || game->TargetCoins() < GameManager::kFarmItemPrice)) continue;
        return b;
    }
    return nullptr;
}

// Needs a mover with an object, as Under is given a reference to it. Among several tools on child
// objects, the first stays chosen.
Collider* TaskLookout::Sweeper(const Mover& mover) const {
    Collider* found = nullptr;
    for (Collider* s : sweepers_) {
        if (!Under(*s, *mover.object)) continue;
        // A tool hung on the mover sweeps rather than the mover's own body.
        if (!found || &found->gameObject() == mover.object) found = s;
    }
    return found;
}

// Field items return first, so farmer and vehicle alike need a tool for them. The collected test
// can therefore only turn away eggplant, and only for the farmer.
bool TaskLookout::Eligible(const Mover& mover, const Zone& zone, bool tool) const {
    if (zone.fieldItem) return tool;
    if (mover.vehicle) return zone.forVehicle;
    return zone.forFarmer && !(allCollected_ && zone.collected);
}

std::vector<Zone> TaskLookout::Targets(const Mover& mover, bool olderToo) const {
    std::vector<Zone> found;
    const bool tool = Sweeper(mover) != nullptr;
    const std::vector<Collider*>& own = mover.colliders;
    for (std::size_t i = 0; i < zones_.size(); ++i)
        if (const Zone& z = zones_[i]; Eligible(mover, z, tool) && !zoneReveals_[i]->met &&
            std::find(own.begin(), own.end(), z.collider) == own.end())
            found.push_back(z);
    if (found.empty()) return found;
    // Zones revealed together come together: the last reveal looked up is asked for again.
    long long lastReveal = 0, lastMet = 0;
    bool looked = false;
    auto metAt = [&](long long reveal) {
        if (looked && reveal == lastReveal) return lastMet;
        auto it = revealMet_.find(reveal);
        lastReveal = reveal;
        lastMet = it != revealMet_.end() ? it->second : -1;
        looked = true;
        return lastMet;
    };
    auto collected = [](const Zone& z) { return z.collected; };
    long long chosen = -1;
    for (const Zone& z : found)
        if (z.revealed >= latest_ && (metAt(z.revealed) < 0 || collected(z))) chosen = z.revealed;
    if (chosen < 0) {
        if (!olderToo) return {};
        // The reveal met longest ago (never first); of those, the newest.
        chosen = found.front().revealed;
        for (const Zone& z : found) {
            long long a = metAt(z.revealed), b = metAt(chosen);
            if (a < b || (a == b && z.revealed > chosen)) chosen = z.revealed;
        }
    }
    std::erase_if(found, [&](const Zone& z) { return z.revealed != chosen; });
    // A station revealed with a field is driven to first; the field is swept after.
    if (!std::all_of(found.begin(), found.end(), collected)) std::erase_if(found, collected);
    auto again = [&](const Zone& z) { return z.collider->tag() == lastMetTag_; };
    if (!std::all_of(found.begin(), found.end(), again)) std::erase_if(found, again);
    return found;
}

void TaskLookout::Surroundings(const Mover& mover, const std::vector<Zone>& targets, std::vector<GroundBox>& solids,
                               std::vector<GroundBox>& avoid) const {
    // The limits start inverted, so low > high afterwards means there were no colliders, and the
    // object's own height is used.
    float low = 1e9f, high = -1e9f;
    for (Collider* c : mover.colliders) {
        Collider::Bounds b = c->WorldBounds();
        low = std::min(low, b.min.y);
        high = std::max(high, b.max.y);
    }
    if (low > high) low = high = mover.object->transform().position().y;
    for (Collider* s : solids_) {
        if (Under(*s, *mover.object)) continue;
        // For a mover from y = 0 to 1.8, ground topping out at 0.03 and a roof starting at 2.5 are
        // skipped, while a kerb 0.2 high becomes a wall.
        Collider::Bounds b = s->WorldBounds();
        // The ground it stands on and a roof above it are no walls.
        if (b.max.y <= low + 0.05f || b.min.y >= high) continue;
        solids.push_back(Ground(b));
    }
    for (const Zone& z : zones_) {
        if (Under(*z.collider, *mover.object)) continue;
        bool target = std::any_of(targets.begin(), targets.end(), [&](const Zone& t) { return t.collider == z.collider; });
        if (target) continue;
        (z.collider->tag() == kFailTag ? solids : avoid).push_back(Ground(z.bounds));
    }
}

bool TaskLookout::Touches(const Mover& mover, const Collider& zone) {
    for (Collider* mine : mover.colliders) {
        if (mine->isActiveAndEnabled() && mine->Overlaps(zone)) return true;
    }
    return false;
}

PlanRequest TaskLookout::RequestInto(const Mover& mover, const std::vector<Zone>& targets, const Collider& zone,
                                     float margin) const {
    PlanRequest request;
    request.from = mover.object->transform().position();
    const Collider::Bounds b = zone.WorldBounds();
    request.goal = {b.min.x, b.min.z, b.max.x, b.max.z};
    Surroundings(mover, targets, request.solids, request.avoid);
    const GroundBox body = Footprint(mover);
    request.clearance = std::min(body.maxX - body.minX, body.maxZ - body.minZ) / 2 + margin;
    return request;
}

Collider* TaskLookout::Nearest(const Mover& mover, const std::vector<Zone>& targets) {
    const Vector3 here = mover.object->transform().position();
    Collider* best = nullptr;
    float bestDistance = INFINITY;
    for (const Zone& z : targets) {
        Vector3 to = (z.bounds.min + z.bounds.max) * 0.5f - here;
        to.y = 0;
        if (to.magnitude() < bestDistance) {
            bestDistance = to.magnitude();
            best = z.collider;
        }
    }
    return best;
}

// With no active collider the result is a box of zero size at the object's position.
GroundBox TaskLookout::Footprint(const Mover& mover) {
    Vector3 p = mover.object->transform().position();
    GroundBox box{p.x, p.z, p.x, p.z};
    bool any = false;
    for (Collider* mine : mover.colliders) {
        if (!mine->isActiveAndEnabled()) continue;
        // The body's solids give its size; a trigger-only mover (the farmer) is as big as its trigger.
        GroundBox b = Ground(mine->WorldBounds());
        // The first collider replaces the starting point instead of joining it: with the object at
        // x = 0 and a collider from 2 to 4, the box spans 2 to 4, not 0 to 4.
        if (!any) box = b;
        box = {std::min(box.minX, b.minX), std::min(box.minZ, b.minZ), std::max(box.maxX, b.maxX),
               std::max(box.maxZ, b.maxZ)};
        any = true;
    }
    return box;
}

}  // namespace furrow
