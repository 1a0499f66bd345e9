#pragma once
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include "PathPlanner.h"
#include "platform/Collider.h"

namespace furrow {

class Button;
class Component;
class Engine;
class GameObject;
class Transform;
class VehicleController;
class WalkController;

/// Who the player moves now: the farmer on foot, or the vehicle he drives.
struct Mover {
    GameObject* object = nullptr;
    WalkController* walker = nullptr;       ///< set on foot
    VehicleController* vehicle = nullptr;   ///< set while driving
    std::vector<Collider*> colliders;       ///< its own, on active objects
    /// Whether the on-screen controls are up, so the stick can be used.
    bool controlsUp = false;
    explicit operator bool() const { return object != nullptr; }
};

/// A zone that can be entered now, and when it was revealed.
struct Zone {
    Collider* collider = nullptr;
    /// Observation at which it last became enterable, or at which a marker beside it was last
    /// shown, whichever came later.
    long long revealed = 0;
    Collider::Bounds bounds;
    /// Who its tag speaks to; whether it is a field item, or one of a collection.
    bool forFarmer = false, forVehicle = false, fieldItem = false, collected = false;
};

/// Reads the scene as a player reads the screen: which zones have just been revealed, which
/// buttons are up, and who is moved by the stick. A zone is news from the moment it can be
/// entered (a marker shown again, a folder armed) and again whenever a checkpoint marker beside it
/// is shown, as a player goes where the newest marker points. It knows the stations by their
/// tags and the markers by the task list, never by their places.
class TaskLookout {
public:

    /// Takes this frame's state; call once per frame.
    void Observe(Engine& engine);

    Mover CurrentMover() const;
    /// The button a player would press now, once per showing: the pick-up button, a vegetable,
    /// seed, knife or plough choice, a purchase that the balance covers, the field-work notice.
    /// When `stalled` (nothing moves, nothing new), one already pressed but still up, again.
    Button* ButtonToPress(bool stalled) const;
    void Pressed(Button& button) {
        pressed_[&button] = true;
        lastNews_ = observation_;
    }

    /// The zones this mover can act on now: those of the newest reveal, unless one of them has
    /// been met since (a pair of stations revealed together serves two steps, one at a time; the
    /// items of a collection are all picked at once). With `olderToo`, when nothing is new, the
    /// reveal whose zones were met longest ago: the bot takes turns between the stations of a
    /// round trip. Zones already met since they were revealed are left out, and so, while others
    /// remain, are those of the tag just met: having just loaded the truck, a player first goes
    /// for the next load.
    std::vector<Zone> Targets(const Mover& mover, bool olderToo) const;
    /// The mover met this zone; it is no target again until it is revealed anew.
    void Met(const Collider& zone);
    /// Observations since something last changed: a zone revealed, a button shown or pressed.
    long long quietFor() const { return observation_ - lastNews_; }

    /// Solid colliders and zones around the mover, for the planner.
    void Surroundings(const Mover& mover, const std::vector<Zone>& targets, std::vector<GroundBox>& solids,
                      std::vector<GroundBox>& avoid) const;
    /// A plan from where the mover stands into the zone, around what it must not cross, keeping
    /// half its narrower side plus `margin` clear.
    PlanRequest RequestInto(const Mover& mover, const std::vector<Zone>& targets, const Collider& zone,
                            float margin) const;
    /// Whether one of the mover's colliders overlaps the zone now.
    static bool Touches(const Mover& mover, const Collider& zone);
    /// The field tool the mover carries (a cutter, a plough, a seeder), if any.
    Collider* Sweeper(const Mover& mover) const;
    /// The mover's colliders' ground-plane bounds.
    static GroundBox Footprint(const Mover& mover);
    /// The target zone whose centre lies nearest the mover on the ground, if any.
    static Collider* Nearest(const Mover& mover, const std::vector<Zone>& targets);

private:
    /// Whether the mover's stick can act on the zone (its own colliders aside).
    bool Eligible(const Mover& mover, const Zone& zone, bool tool) const;
    void Classify(const std::vector<Component*>& walk);

    struct Reveal {
        long long when = 0;  // observation it became visible or enterable
        long long seen = -2; // last observation it was
        // A zone's bounds and news, worked out again now and then: zones stand still, or nearly.
        Collider::Bounds bounds;
        long long news = 0;
        long long checked = -1000;
        bool met = false;  // the mover met it since it was last revealed
    };
    struct Trigger {
        Collider* collider;
        Reveal* reveal;  // its entry in revealed_
        bool forFarmer, forVehicle, fieldItem, collected;  // its tag's meaning, read once
    };
    struct Sight {
        Vector3 at;
        long long when;
    };
    void ObserveMarkers();
    std::vector<Collider*> CollidersOf(const GameObject& mover) const;
    long long NewsOf(const Zone& zone) const;

    long long observation_ = 0;
    long long latest_ = 0;
    long long lastNews_ = 0;
    // What the engine's walk holds, classified when it changes.
    std::vector<Trigger> triggers_;
    std::vector<Collider*> solidsAll_;
    std::vector<Button*> buttonsAll_;
    std::vector<const Button*> purchases_;  // those of them that buy something
    std::vector<VehicleController*> vehiclesAll_;
    std::vector<Component*> toolsAll_;
    // This observation.
    std::vector<const Trigger*> liveTriggers_;  // those of triggers_ live now
    unsigned long long liveWalk_ = ~0ull, liveAt_ = ~0ull;  // the walk and liveness they were taken at
    std::vector<Zone> zones_;
    std::vector<Reveal*> zoneReveals_;  // each zone's entry in revealed_
    std::vector<Collider*> solids_;
    std::vector<Collider*> sweepers_;
    std::vector<VehicleController*> vehicles_;
    std::vector<Button*> buttons_;
    std::vector<GameObject*> markerObjects_;
    std::vector<Sight> markers_;  // the visible markers that draw, with where they stand
    bool markersChanged_ = false;
    std::size_t markersUp_ = 0;
    unsigned long long walkVersion_ = ~0ull;
    // Across observations.
    std::unordered_map<unsigned long long, Reveal> revealed_;  // by collider id
    std::unordered_map<const GameObject*, Reveal> markersShown_;
    std::map<long long, long long> revealMet_;  // reveal: when one of its zones was last met
    std::string lastMetTag_;
    std::map<const Button*, bool> pressed_;
    bool allCollected_ = false;
    mutable std::vector<Collider*> collidersAll_;  // CollidersOf's last search, hidden ones too
    mutable const GameObject* collidersOf_ = nullptr;
    mutable unsigned long long collidersAt_ = 0;
};

}  // namespace furrow
