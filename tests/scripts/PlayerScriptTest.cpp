#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/Quaternion.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

using test::PlayerFixture;

// One sixtieth of a second. Timing checks look two of these before and two after a deadline, so a
// 2 s follow-up must still wait at about 1.967 s and be gone at about 2.033 s.
constexpr double kFrame = 1.0 / 60;
// Names of the scheduled calls that are checked for every row and after zones that must do
// nothing. The spelling and letter case must match the scheduled name, and a follow-up under
// another name has to be covered by its own test.
constexpr const char* kOps[] = {"Onitems", "onscene", "onscene1", "onscene2"};

// A follow-up call expected from entering the zone. `seconds` counts from the moment just after
// the entry, not from the previous follow-up.
struct Later {
    const char* op;
    double seconds;
    bool rearms = false;  // the follow-up schedules itself again when it runs
};

/// One row of a station table: the script at `counter` in `level` meets a zone tagged `tag`.
/// `on` and `off` are every object whose activation changes ("zone" is the entered zone).
struct Row {
    // Becomes part of the GoogleTest test name, so it must be unique within the table and hold
    // letters, digits and underscores.
    const char* name;
    int level;
    const char* tag;
    int counter;
    // The counter right after the entry, before time runs on; changes made by follow-ups do not
    // belong here.
    int counterAfter;
    // Complete lists: the test compares them for equality with the observed changes, so an extra
    // object going on or off fails the row just as a missing one does.
    std::vector<const char*> on;
    std::vector<const char*> off;
    // An object that is already off cannot be seen going off, so a row that expects this must show
    // it first. L1_basket1 therefore names "waterbucket" both here and in `off`.
    std::vector<const char*> given = {};  // shown before the zone is entered
    // How far the task index moves during the entry itself, not its absolute value.
    int tasks = 0;
    // A name from kOps that is missing here is asserted to be unscheduled, so leaving the list
    // empty is a claim too.
    std::vector<Later> later = {};
    // Name of the animator controller expected after the entry. Anything but "walk" must also have
    // been announced in the log, while "walk" requires that no swap was logged.
    const char* moves = "walk";
    const char* state = nullptr;   // farmer animator state after; nullptr: unchanged
    // Unlike `state`, nullptr here does not mean unchanged: the camera must then have no target at
    // all.
    const char* target = nullptr;  // follow camera target after
    // With nullptr, the Truck, Tractor and Harvest engines must all be off.
    const char* engine = nullptr;  // the one vehicle whose engine runs after
    // Compared in every row, so the defaults also assert that the camera was left alone. The
    // tractor row of level 6 is the one that expects other values, 12 and 3.
    float distance = 7, height = 2;
};

// Lets GoogleTest print a failing row by its name instead of dumping the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.name; }

// Objects of the vehicle view and of boarding the truck.
#define VIEW_OFF "Canvas", "PlayerCamera", "Player"
// Both macros expand to bare comma-separated names, which lets a row mix them with its own names
// inside one pair of braces. They are undefined again right after the table.
#define VIEW_ON "RccCamera", "RccCanves"

// Fields must be given in the order the struct declares them, as designated initializers demand,
// and an omitted field still asserts its default. L9_well_hen_house reads: at counter 1 the zone
// raises the counter to 2, shows "eggs" and "Checkpoint3", hides the zone, moves the task index by
// 1, puts the animator in "Pick_Mid" and leaves "Onitems" waiting for 2 s. Rows with an empty `on`
// and just "zone" in `off` pin the opposite case, where the counter does not fit and nothing
// beyond the common step may happen.
const std::vector<Row> kRows = {
    // "basket": controls off, sound, collider off, then the level row.
    {.name = "L1_basket", .level = 1, .tag = "basket", .counter = 0, .counterAfter = 1,
     .on = {"ItemPickButton"}, .off = {"Canvas"}},
    {.name = "L2_basket", .level = 2, .tag = "basket", .counter = 0, .counterAfter = 1,
     .on = {"ItemPickButton"}, .off = {"Canvas"}},
    {.name = "L3_basket_any_counter", .level = 3, .tag = "basket", .counter = 2, .counterAfter = 3,
     .on = {"ItemPickButton"}, .off = {"Canvas"}},
    {.name = "L4_basket_boards_the_truck", .level = 4, .tag = "basket", .counter = 0, .counterAfter = 0,
     .on = {VIEW_ON, "Place16", "Checkpoint1"}, .off = {VIEW_OFF, "Harvest"}, .tasks = 1,
     .later = {{"Onitems", 2}, {"onscene2", 0.5}}, .target = "Truck", .engine = "Truck"},
    {.name = "L5_basket_cow_washing", .level = 5, .tag = "basket", .counter = 0, .counterAfter = 1,
     .on = {"cowwashcutscen", "Checkpoint1"}, .off = {"Canvas", "Body", "Head"}, .tasks = 1,
     .later = {{"Onitems", 8}, {"onscene2", 0.5}}},
    {.name = "L6_basket_boards_the_tractor", .level = 6, .tag = "basket", .counter = 0, .counterAfter = 1,
     .on = {VIEW_ON, "Tractor1", "Checkpoint8"}, .off = {VIEW_OFF, "Truck"}, .tasks = 1,
     .later = {{"onscene2", 0.2}}, .target = "Tractor", .engine = "Tractor", .distance = 12, .height = 3},
    {.name = "L7_basket_boards_the_harvester", .level = 7, .tag = "basket", .counter = 0, .counterAfter = 1,
     .on = {VIEW_ON, "Checkpoint7"}, .off = {VIEW_OFF, "Truck"}, .tasks = 1, .later = {{"onscene2", 0.2}},
     .target = "Harvest", .engine = "Harvest"},
    {.name = "L8_basket_boards_the_truck", .level = 8, .tag = "basket", .counter = 0, .counterAfter = 0,
     .on = {VIEW_ON, "Place16", "Checkpoint1"}, .off = {VIEW_OFF, "Harvest"}, .tasks = 1,
     .later = {{"onscene2", 0.1}}, .target = "Truck", .engine = "Truck"},
    {.name = "L9_basket_waits_for_the_button", .level = 9, .tag = "basket", .counter = 0, .counterAfter = 0,
     .on = {"ItemPickButton"}, .off = {"Canvas"}},

    // "basket1": sound, zone off, then the level row.
    {.name = "L1_basket1", .level = 1, .tag = "basket1", .counter = 1, .counterAfter = 1,
     .on = {"Checkpoint2", "Basket1"}, .off = {"zone", "waterbucket"}, .given = {"waterbucket"}, .tasks = 1},
    {.name = "L2_basket1", .level = 2, .tag = "basket1", .counter = 1, .counterAfter = 1,
     .on = {"vegselection", "Basket1"}, .off = {"zone"}},
    {.name = "L3_basket1_washing", .level = 3, .tag = "basket1", .counter = 1, .counterAfter = 2,
     .on = {"washingcutscene"}, .off = {"zone", "Body", "Head", "Canvas", "ItemPickButton"},
     .given = {"ItemPickButton"}, .later = {{"Onitems", 10}}},
    {.name = "L4_basket1", .level = 4, .tag = "basket1", .counter = 1, .counterAfter = 1, .on = {}, .off = {"zone"}},
    {.name = "L5_basket1_milking", .level = 5, .tag = "basket1", .counter = 1, .counterAfter = 2,
     .on = {"milkingcutscen"}, .off = {"zone", "Canvas", "Body", "Head"}, .later = {{"Onitems", 5}}},
    {.name = "L6_basket1", .level = 6, .tag = "basket1", .counter = 1, .counterAfter = 1, .on = {}, .off = {"zone"}},
    {.name = "L7_basket1_first_pack", .level = 7, .tag = "basket1", .counter = 1, .counterAfter = 2,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L7_basket1_fourth_pack", .level = 7, .tag = "basket1", .counter = 4, .counterAfter = 5,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L7_basket1_selling", .level = 7, .tag = "basket1", .counter = 5, .counterAfter = 6,
     .on = {"wheatsellingscene"}, .off = {"zone", "Body", "Head"}, .later = {{"Onitems", 11}}},
    {.name = "L7_basket1_before_the_harvest", .level = 7, .tag = "basket1", .counter = 0, .counterAfter = 0,
     .on = {}, .off = {"zone"}},
    {.name = "L7_basket1_after_selling", .level = 7, .tag = "basket1", .counter = 6, .counterAfter = 6,
     .on = {}, .off = {"zone"}},
    {.name = "L8_basket1_feed", .level = 8, .tag = "basket1", .counter = 3, .counterAfter = 3,
     .on = {"feedcutscene"}, .off = {"zone", "Body", "Head"}, .later = {{"Onitems", 5, true}}},
    {.name = "L8_basket1_too_early", .level = 8, .tag = "basket1", .counter = 2, .counterAfter = 2,
     .on = {}, .off = {"zone"}},
    {.name = "L9_basket1_feed_into_the_cage", .level = 9, .tag = "basket1", .counter = 1, .counterAfter = 1,
     .on = {"feedincage", "Checkpoint2"}, .off = {"zone", "henfeed"}, .given = {"henfeed"}, .tasks = 1,
     .moves = "grasspick"},
    {.name = "L9_basket1_without_feed", .level = 9, .tag = "basket1", .counter = 0, .counterAfter = 0,
     .on = {}, .off = {"zone"}},

    // "well": zone off, sound, then the level row.
    {.name = "L1_well_cutscene", .level = 1, .tag = "well", .counter = 1, .counterAfter = 1,
     .on = {"cutscene"}, .off = {"zone", "Body", "Head", "Canvas"}},
    {.name = "L2_well_shelf", .level = 2, .tag = "well", .counter = 6, .counterAfter = 6, .on = {}, .off = {"zone"},
     .later = {{"onscene1", 2}}, .state = "Pick_Mid"},
    {.name = "L3_well", .level = 3, .tag = "well", .counter = 2, .counterAfter = 3,
     .on = {"ItemPickButton"}, .off = {"zone"}},
    {.name = "L4_well_cutter_offered", .level = 4, .tag = "well", .counter = 0, .counterAfter = 1,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L5_well_first_can", .level = 5, .tag = "well", .counter = 3, .counterAfter = 3,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L5_well_second_can", .level = 5, .tag = "well", .counter = 4, .counterAfter = 4,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L5_well_can_in_hand", .level = 5, .tag = "well", .counter = 5, .counterAfter = 5, .on = {},
     .off = {"zone"}},
    {.name = "L6_well", .level = 6, .tag = "well", .counter = 1, .counterAfter = 1, .on = {}, .off = {"zone"}},
    {.name = "L7_well_boards_the_truck", .level = 7, .tag = "well", .counter = 5, .counterAfter = 5,
     .on = {VIEW_ON, "Place16", "Checkpoint3"}, .off = {"zone", VIEW_OFF}, .target = "Truck", .engine = "Truck"},
    {.name = "L7_well_packs_missing", .level = 7, .tag = "well", .counter = 4, .counterAfter = 4, .on = {},
     .off = {"zone"}},
    {.name = "L8_well_cage", .level = 8, .tag = "well", .counter = 0, .counterAfter = 0,
     .on = {"cagecutscene"}, .off = {"zone", "Body", "Head"}, .later = {{"Onitems", 5}}},
    {.name = "L9_well_hen_house", .level = 9, .tag = "well", .counter = 1, .counterAfter = 2,
     .on = {"eggs", "Checkpoint3"}, .off = {"zone"}, .tasks = 1, .later = {{"Onitems", 2}}, .state = "Pick_Mid"},

    // "well1": zone off, sound, then the level row.
    {.name = "L1_well1", .level = 1, .tag = "well1", .counter = 2, .counterAfter = 2, .on = {}, .off = {"zone"}},
    {.name = "L2_well1", .level = 2, .tag = "well1", .counter = 1, .counterAfter = 1, .on = {}, .off = {"zone"}},
    {.name = "L3_well1_cutting", .level = 3, .tag = "well1", .counter = 3, .counterAfter = 4,
     .on = {"cuttingveg0", "cuttingcutscene"}, .off = {"zone", "Body", "Head", "Canvas"}, .tasks = 1,
     .later = {{"Onitems", 6}}},
    {.name = "L4_well1_first_bundle", .level = 4, .tag = "well1", .counter = 1, .counterAfter = 2,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L4_well1_second_bundle", .level = 4, .tag = "well1", .counter = 3, .counterAfter = 4,
     .on = {"ItemPickButton"}, .off = {"zone", "Canvas"}},
    {.name = "L4_well1_reboards", .level = 4, .tag = "well1", .counter = 4, .counterAfter = 5,
     .on = {VIEW_ON, "Place16", "Checkpoint6"}, .off = {"zone", VIEW_OFF}, .target = "Truck", .engine = "Truck"},
    {.name = "L4_well1_bundle_in_hand", .level = 4, .tag = "well1", .counter = 2, .counterAfter = 2, .on = {},
     .off = {"zone"}},
    {.name = "L5_well1_first_can_loaded", .level = 5, .tag = "well1", .counter = 3, .counterAfter = 4,
     .on = {"Place7", "Checkpoint2", "Checkpoint2/Mark3"}, .off = {"zone", "milkcan"}, .given = {"milkcan"},
     .moves = "grasspick"},
    {.name = "L5_well1_second_can_loaded", .level = 5, .tag = "well1", .counter = 5, .counterAfter = 6,
     .on = {"Place8", "Checkpoint5"}, .off = {"zone", "milkcan"}, .given = {"milkcan"}, .tasks = 1,
     .moves = "grasspick"},
    {.name = "L5_well1_reboards", .level = 5, .tag = "well1", .counter = 6, .counterAfter = 6,
     .on = {VIEW_ON, "Place16", "Checkpoint6"}, .off = {"zone", VIEW_OFF}, .target = "Truck", .engine = "Truck"},
    {.name = "L5_well1_between_the_cans", .level = 5, .tag = "well1", .counter = 4, .counterAfter = 4, .on = {},
     .off = {"zone", "milkcan"}, .given = {"milkcan"}, .moves = "grasspick"},
    {.name = "L5_well1_before_milking", .level = 5, .tag = "well1", .counter = 0, .counterAfter = 0, .on = {},
     .off = {"zone", "milkcan"}, .given = {"milkcan"}, .moves = "grasspick"},
    {.name = "L6_well1", .level = 6, .tag = "well1", .counter = 2, .counterAfter = 2, .on = {}, .off = {"zone"}},
    {.name = "L7_well1", .level = 7, .tag = "well1", .counter = 5, .counterAfter = 5, .on = {}, .off = {"zone"}},
    {.name = "L8_well1_hens", .level = 8, .tag = "well1", .counter = 0, .counterAfter = 1,
     .on = {"hencutscene"}, .off = {"zone", "Body", "Head"}, .later = {{"Onitems", 5}}},
    {.name = "L8_well1_reboards", .level = 8, .tag = "well1", .counter = 4, .counterAfter = 4,
     .on = {VIEW_ON, "Place16", "Checkpoint8"}, .off = {"zone", VIEW_OFF}, .tasks = 1, .target = "Truck",
     .engine = "Truck"},
    {.name = "L8_well1_hens_not_in_yet", .level = 8, .tag = "well1", .counter = 2, .counterAfter = 2, .on = {},
     .off = {"zone"}},
    {.name = "L9_well1_reboards", .level = 9, .tag = "well1", .counter = 9, .counterAfter = 9,
     .on = {VIEW_ON, "Place16", "Checkpoint6"}, .off = {"zone", VIEW_OFF}, .target = "Truck", .engine = "Truck"},
    {.name = "L9_well1_crate_not_loaded", .level = 9, .tag = "well1", .counter = 8, .counterAfter = 8, .on = {},
     .off = {"zone"}},
};

#undef VIEW_OFF
#undef VIEW_ON

/// The player fixture with helpers to compare the scene before and after an event.
class PlayerScene : public PlayerFixture {
protected:
    using Snapshot = std::map<GameObject*, bool>;

    // Records each object's own active flag, so hiding a parent does not make its children count
    // as changed. The keys are object pointers, so two snapshots can be compared only if no level
    // was loaded between them.
    Snapshot Take() {
        Snapshot shot;
        engine.activeScene().ForEachObject([&](GameObject& o) { shot[&o] = o.activeSelf(); });
        return shot;
    }
    /// Paths of the objects that went on / off between two snapshots.
    static std::pair<std::set<std::string>, std::set<std::string>> Changes(const Snapshot& before,
                                                                           const Snapshot& after) {
        std::set<std::string> on, off;
        for (const auto& [object, was] : before) {
            auto it = after.find(object);
            // An object that is gone from the second snapshot is skipped, and one created in
            // between is never looked at because the loop walks the first. What remains is true
            // switching: an object off before and on after lands in `on`, and the reverse in
            // `off`.
            if (it == after.end() || it->second == was) continue;
            (it->second ? on : off).insert(object->Path());
        }
        return {on, off};
    }
    // The word "zone" is reserved in the table for the zone under test; any other name is looked
    // up in the scene.
    GameObject& Resolve(const std::string& name, GameObject& zone) { return name == "zone" ? zone : Obj(name); }
    // Turns table names into full paths so they can be compared with the sets from Changes().
    // Being a set, it ignores the order in which a row lists its objects.
    std::set<std::string> Paths(const std::vector<const char*>& names, GameObject& zone) {
        std::set<std::string> paths;
        for (const char* n : names) paths.insert(Resolve(n, zone).Path());
        return paths;
    }
    // Tells whether any controller swap was logged, whatever the new controller is called. It
    // searches everything captured so far, so a test has to clear the capture first if it wants to
    // judge a single action.
    static bool SwapLogged() {
        for (const LogLine& l : Debug::Captured())
            if (l.text.rfind("Animator Controller changed to: ", 0) == 0) return true;
        return false;
    }
    // The named object must carry a VehicleController, because the component is used without a
    // null check.
    bool Running(const char* vehicle) { return Obj(vehicle).GetComponent<VehicleController>()->engineRunning; }
    // Allows for float rounding when a world position is worked out through parent transforms;
    // distances of 0.001 or more count as different.
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }
};

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class StationRow : public PlayerScene, public ::testing::WithParamInterface<Row> {};

// Checks one row in two stages: first everything that must have happened by the end of the entry,
// then, with time running, the moment at which each follow-up fires.
TEST_P(StationRow, ChangesExactlyWhatItsRowSays) {
    const Row& row = GetParam();
    Play(row.level, row.counter);
    GameObject& zone = Zone(row.tag);
    for (const char* name : row.given) Resolve(name, zone).SetActive(true);
    // Taken after the `given` objects are shown and before the entry. Earlier, those objects would
    // be reported as changes of the zone; later, the changes would be missed.
    const Snapshot before = Take();
    const int task = TaskIndex();
    // Kept as the expected value for rows whose `state` is nullptr, which promise that the
    // animator state does not move.
    const std::string state = moves->currentState();
    // Drops what loading and setup logged, so that the swap checks below judge the entry alone.
    Debug::ClearCapture();

    Enter(zone);
    // Origin for all follow-up deadlines of the row. It is read after Enter() so that any time the
    // entry itself takes is not counted.
    const double at = Time::time();

    EXPECT_EQ(player->counter, row.counterAfter);
    const auto [on, off] = Changes(before, Take());
    EXPECT_EQ(on, Paths(row.on, zone));
    EXPECT_EQ(off, Paths(row.off, zone));
    EXPECT_EQ(TaskIndex() - task, row.tasks);
    // Exactly one sound for every row, including those where the counter does not fit, because the
    // sound belongs to the common step and not to the level row.
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(audio->lastOneShot(), player->checkpointsound);
    // A "basket" zone stays active and loses its collider instead, which is why those rows do not
    // list "zone" in `off` and need this separate check.
    if (std::string(row.tag) == "basket") {
        EXPECT_FALSE(zone.GetComponent<BoxCollider>()->enabled());
    }
    EXPECT_EQ(MovesName(), row.moves);
    if (std::string(row.moves) != "walk")
        EXPECT_TRUE(Logged(std::string("Animator Controller changed to: ") + row.moves));
    else
        EXPECT_FALSE(SwapLogged());
    EXPECT_EQ(moves->currentState(), row.state ? row.state : state);
    EXPECT_EQ(follow->target, row.target ? &Obj(row.target).transform() : nullptr);
    // All three vehicles are tested each time, so boarding the truck also proves that the tractor
    // and the harvester stay silent.
    for (const char* vehicle : {"Truck", "Tractor", "Harvest"})
        EXPECT_EQ(Running(vehicle), row.engine && std::string(row.engine) == vehicle) << vehicle;
    EXPECT_EQ(follow->distance, row.distance);
    EXPECT_EQ(follow->height, row.height);
    // Prints the last captured line on failure. The empty check is needed because back() on an
    // empty container is undefined.
    EXPECT_EQ(ErrorLines(), 0) << (Debug::Captured().empty() ? "" : Debug::Captured().back().text);

    // Walks all known names and not just the listed ones, so an unexpected follow-up fails the row
    // as well.
    for (const char* op : kOps) {
        const bool scheduled = std::any_of(row.later.begin(), row.later.end(),
                                           [&](const Later& l) { return std::string(l.op) == op; });
        EXPECT_EQ(Invoking(op), scheduled) << op;
    }
    // Time cannot be run backwards, so the deadlines must be visited in ascending order.
    // L4_basket_boards_the_truck lists "Onitems" at 2 s before "onscene2" at 0.5 s; unsorted, the
    // second check would come far too late. The copy is there because the row is const.
    std::vector<Later> later = row.later;
    std::sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.seconds < b.seconds; });
    for (const Later& l : later) {
        // For a delay of 0.5 s this stops at about 0.467 s, where the call must still be waiting,
        // and then at about 0.533 s, where it must have run.
        RunUntil(at + l.seconds - 2 * kFrame);
        EXPECT_TRUE(Invoking(l.op)) << l.op << " ran before " << l.seconds << " s";
        RunUntil(at + l.seconds + 2 * kFrame);
        // A follow-up that schedules itself again is waiting under the same name right after it
        // ran, so its absence cannot be demanded.
        if (!l.rearms) {
            EXPECT_FALSE(Invoking(l.op)) << l.op << " still waits after " << l.seconds << " s";
        }
    }
}

// Uses the row name as test suffix in place of a number, giving names such as
// BasketAndWell/StationRow.ChangesExactlyWhatItsRowSays/L1_basket.
INSTANTIATE_TEST_SUITE_P(BasketAndWell, StationRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

using PlayerTasks = PlayerScene;

TEST_F(PlayerTasks, FirstFrameStartsTheCounterAtZero) {
    // Any value but 0 would do: it makes sure that the 0 found after loading was really written by
    // the first frame.
    sceneCounter = 7;
    Load(4);
    EXPECT_EQ(player->counter, 0);
}

TEST_F(PlayerTasks, ZonesWithoutATestedTagChangeNothingAndPlayNoSound) {
    struct Case {
        int level;
        const char* tag;
        bool allCollected;
    };
    // Four tags that have no effect on entry, plus "eggplant" once everything is collected.
    // "well11" belongs here because its work starts on staying in the zone, and in level 1 only.
    for (const Case c : {Case{1, "Untagged", false}, Case{2, "well11", false}, Case{3, "Garbage", false},
                         Case{4, "Boss", false}, Case{2, "eggplant", true}, Case{9, "eggplant", true}}) {
        SCOPED_TRACE(std::string(c.tag) + " in level " + std::to_string(c.level));
        Play(c.level, 3);
        game->isAllCollected = c.allCollected;
        GameObject& zone = Zone(c.tag);
        const Snapshot before = Take();
        Enter(zone);
        const auto [on, off] = Changes(before, Take());
        EXPECT_TRUE(on.empty());
        EXPECT_TRUE(off.empty());
        EXPECT_EQ(Sounds(), 0);
        EXPECT_EQ(player->counter, 3);
        // Rules out the common step of "basket", which would have disabled the collider without
        // changing any active flag.
        EXPECT_TRUE(zone.GetComponent<BoxCollider>()->enabled());
        for (const char* op : kOps) EXPECT_FALSE(Invoking(op)) << op;
    }
}

// Counterpart of the eggplant cases above: with isAllCollected left as the level starts, the same
// kind of zone plays one sound, yet still switches nothing.
TEST_F(PlayerTasks, EggplantZonesAreHeardOnlyUntilEverythingIsCollected) {
    Play(1, 0);  // no collecting in level 1: only the common step runs
    GameObject& zone = Zone("eggplant");
    const Snapshot before = Take();
    Enter(zone);
    EXPECT_EQ(Sounds(), 1);
    const auto [on, off] = Changes(before, Take());
    EXPECT_TRUE(on.empty());
    EXPECT_TRUE(off.empty());
}

// The handling does not depend on the level, so all nine are run. The zone stays active, in
// contrast to a "finish" zone, and the counter keeps its value.
TEST_F(PlayerTasks, FailZonesShowTheFailurePanelInEveryLevelWithoutSound) {
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level, 2);
        GameObject& zone = Zone("fail");
        Enter(zone);
        EXPECT_TRUE(Shown("Fail"));
        EXPECT_EQ(Sounds(), 0);
        EXPECT_EQ(player->counter, 2);
        EXPECT_TRUE(zone.activeSelf());
    }
}

TEST_F(PlayerTasks, FinishZonesAdvanceTheTaskInLevelsWithNothingElseToDo) {
    struct Case {
        int level, counter;
    };
    // Level 1 appears with counters 1 and 3 but not 2, since at 2 its finish zone raises the
    // counter to 3, as the full run of level 1 shows. Levels 5 and 9 are not part of this list.
    for (const Case c : {Case{1, 1}, Case{1, 3}, Case{2, 6}, Case{3, 4}, Case{4, 5}, Case{6, 1}, Case{7, 6},
                         Case{8, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " counter " + std::to_string(c.counter));
        // Each pass expects a sound count of exactly 1, which relies on Play() starting the scene
        // and its counts afresh.
        Play(c.level, c.counter);
        GameObject& zone = Zone("finish");
        const Snapshot before = Take();
        const int task = TaskIndex();
        Enter(zone);
        const auto [on, off] = Changes(before, Take());
        EXPECT_TRUE(on.empty());
        // The zone must be the sole object that went off.
        EXPECT_EQ(off, std::set<std::string>{zone.Path()});
        EXPECT_EQ(TaskIndex(), task + 1);
        EXPECT_EQ(Sounds(), 1);
        EXPECT_EQ(player->counter, c.counter);
    }
}

TEST_F(PlayerTasks, VehicleZonesOnlySoundWhereNoLevelRowUsesThem) {
    // Levels 4, 7, 8 and 9 are left out on purpose; the claim of a lone sound is made for these
    // five.
    for (int level : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level, 1);
        GameObject& zone = Zone("vehicle");
        const Snapshot before = Take();
        Enter(zone);
        const auto [on, off] = Changes(before, Take());
        EXPECT_TRUE(on.empty());
        EXPECT_TRUE(off.empty()) << "the zone stays";
        EXPECT_EQ(Sounds(), 1);
        EXPECT_EQ(player->counter, 1);
    }
}

// Both cases are in level 3: the washing step at counter 1 and the cutting step at counter 3.
// Checking the parent alone would not do, since a bucket can be attached to an anchor and still
// keep its old place, so the world position and rotation are compared too.
TEST_F(PlayerTasks, BucketIsPutAtTheAnchorsWorldPose) {
    struct Case {
        const char* tag;
        int counter;
        const char* anchor;
    };
    for (const Case c : {Case{"basket1", 1, "washingpositionkitchen"}, Case{"well1", 3, "Kitchenposition"}}) {
        SCOPED_TRACE(c.anchor);
        Play(3, c.counter);
        Enter(Zone(c.tag));
        Transform& bucket = player->vegbucket->transform();
        Transform& anchor = Obj(c.anchor).transform();
        EXPECT_EQ(bucket.parent(), &anchor);
        EXPECT_TRUE(Near(bucket.position(), anchor.position()));
        EXPECT_TRUE(bucket.rotation() == anchor.rotation());
    }
}

// Pins the limits of the stored index: without a key vegetable 0 is shown, 5 still fits, and 6, 7
// and -1 show none.
TEST_F(PlayerTasks, CuttingBoardShowsTheStoredVegetableOnlyWhenTheIndexFits) {
    struct Case {
        std::optional<int> stored;
        int shown;  // -1: none
    };
    for (const Case c : {Case{std::nullopt, 0}, Case{0, 0}, Case{5, 5}, Case{6, -1}, Case{7, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        // Without this, the case without a key could pick up a value stored earlier. The new value
        // is written before Play(), so it is in place whenever the script reads it.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("SelectedVegetable", *c.stored);
        Play(3, 3);
        Enter(Zone("well1"));
        // Goes through the whole array, so a second vegetable left on would be noticed. With an
        // expected value of -1 no index matches and all must be off.
        for (int v = 0; v < kVegetableKinds; ++v) EXPECT_EQ(player->cuttingveg[v]->activeSelf(), v == c.shown) << v;
        // An index that does not fit skips the vegetable and nothing else, whereas a missing
        // reference ends the handler.
        EXPECT_TRUE(Shown("cuttingcutscene")) << "the row goes on";
        EXPECT_TRUE(Invoking("Onitems"));
        EXPECT_EQ(player->counter, 4);
    }
}

TEST_F(PlayerTasks, ReboardingReleasesTheTruckAndLevel4TurnsItAround) {
    Play(4, 4);
    Transform& truck = Obj("Truck").transform();
    // A copy, because entering the zone changes the truck's rotation and the old one is needed for
    // both comparisons.
    const Quaternion facing = truck.localRotation;
    Enter(Zone("well1"));
    EXPECT_FALSE(Obj("Truck").GetComponent<Rigidbody>()->isKinematic);
    // The first check fixes the axis of the turn, the second its size: half a turn measured from
    // the old facing.
    EXPECT_TRUE(truck.localRotation == facing * Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(Quaternion::Angle(truck.localRotation, facing), 180, 0.01);
}

// With either reference missing the call must be a silent no-op: "walk" stays, no swap is logged
// and no error either. This differs from the zone rows below, where a missing reference is
// reported.
TEST_F(PlayerTasks, ChangeontrollSwapsOnlyWhenBothAreSet) {
    struct Case {
        bool animatorSet, controllerSet;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.animatorSet ? "animator" : "no animator") +
                     (c.controllerSet ? ", controller" : ", no controller"));
        Play(4, 1);
        if (!c.animatorSet) player->animator = nullptr;
        if (!c.controllerSet) player->grasspickcontroll = nullptr;
        Debug::ClearCapture();
        player->changeontroll();
        const bool swaps = c.animatorSet && c.controllerSet;
        EXPECT_EQ(MovesName(), swaps ? "grasspick" : "walk");
        EXPECT_EQ(SwapLogged(), swaps);
        if (swaps) {
            EXPECT_TRUE(Logged("Animator Controller changed to: grasspick"));
        }
        EXPECT_EQ(player->counter, 1);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// ---- A broken scene stops the handler at the bad step; what was done stays done.

TEST_F(PlayerTasks, UnsetReferenceStopsTheRowAndTheNextZoneRunsNormally) {
    Play(1, 1);
    // The row of this zone hides the bucket, moves the task on and shows checkpoint 2 before it
    // reaches Basket1. Those three results must survive, and the error names the script, the
    // object, the event and the field.
    player->Basket1 = nullptr;
    player->waterbucket->SetActive(true);
    const int task = TaskIndex();
    Enter(Zone("basket1"));
    EXPECT_FALSE(Shown("waterbucket"));
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_TRUE(CheckpointShown(2));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Debug::CaptureContains("[scene] PlayerScript on /Player (OnTriggerEnter): missing reference `Basket1`"));

    // A stopped handler must not disable the script: the next zone works in full, and the error
    // count staying at 1 shows that it added none.
    Enter(Zone("well"));
    EXPECT_TRUE(Shown("cutscene"));
    EXPECT_FALSE(Shown("Canvas"));
    EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(PlayerTasks, BadCheckpointOrMissingVehicleStopsTheRowThere) {
    {
        SCOPED_TRACE("checkpoint beyond the level's markers");
        Play(9, 1);
        // Leaves the valid indices 0 to 2, so the row's request for checkpoint 3 is the first step
        // that fails. Counter, eggs and the scheduled "Onitems" come before it and stay done; the
        // task step comes after it and must not run.
        tasks->Checkpoints.resize(3);
        const int task = TaskIndex();
        Enter(Zone("well"));
        EXPECT_EQ(player->counter, 2);
        EXPECT_TRUE(Shown("eggs"));
        EXPECT_TRUE(Invoking("Onitems"));
        EXPECT_EQ(TaskIndex(), task) << "the step after the checkpoint did not run";
        EXPECT_TRUE(Debug::CaptureContains("index 3 outside `leveldata.Checkpoints` (3 entries)"));
    }
    {
        SCOPED_TRACE("no vehicle script");
        Play(5, 3);
        // The vehicle is needed right after the common step, so just the zone going off and the
        // sound remain. In the intact scene the counter would go from 3 to 4, the can would vanish
        // and checkpoint 2 would appear.
        game->Vehicle = nullptr;
        player->milkcan->SetActive(true);
        GameObject& zone = Zone("well1");
        Enter(zone);
        EXPECT_FALSE(zone.activeSelf());
        EXPECT_EQ(Sounds(), 1);
        EXPECT_EQ(player->counter, 3);
        EXPECT_TRUE(Shown("milkcan"));
        EXPECT_FALSE(CheckpointShown(2));
        EXPECT_TRUE(Debug::CaptureContains("missing reference `GameManager.Vehicle`"));
    }
}

// ---- Level 1 watering and well cutscene

TEST_F(PlayerTasks, WateringStartsOnceAndFinishesEvenAfterLeavingTheWaterZone) {
    Play(1, 1);
    GameObject& water = Zone("well11");
    // Entry alone must leave the counter at 1. The watering begins with the first Step() spent
    // inside the zone, and `started` is read after that step because the six seconds run from
    // there.
    Enter(water);
    EXPECT_EQ(player->counter, 1) << "entering is not staying";
    Step();
    const double started = Time::time();
    // The meal of level 3 logs the same text, so it serves as a sign that the branch ran only
    // together with the counter and the objects checked below.
    EXPECT_TRUE(Logged("gdgdgd"));
    EXPECT_EQ(player->counter, 2);
    EXPECT_TRUE(Shown("waterslider"));
    EXPECT_TRUE(Shown("waterfilling"));
    EXPECT_FALSE(Shown("well"));
    Step();
    Step();
    EXPECT_EQ(player->counter, 2) << "standing on starts it once";

    // Leaving does not cancel here because this zone is tagged "well11"; the test after this one
    // shows that leaving a "well1" zone does.
    Leave();
    const int task = TaskIndex();
    RunUntil(started + 6 - 2 * kFrame);
    EXPECT_TRUE(Shown("waterslider"));
    EXPECT_EQ(TaskIndex(), task);
    RunUntil(started + 6 + 2 * kFrame);
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_FALSE(Shown("waterslider"));
    EXPECT_FALSE(Shown("waterfilling"));
    EXPECT_TRUE(Shown("well"));
    EXPECT_FALSE(water.activeSelf());
    EXPECT_TRUE(Shown("ItemPickButton"));
    EXPECT_EQ(player->counter, 2);
}

TEST_F(PlayerTasks, LeavingAWell1ZoneStopsTheWateringAndANewStayStartsItAgain) {
    Play(1, 1);
    GameObject& water = Zone("well11");
    // Entering a "well1" zone switches it off, so the one the farmer can leave took its tag while
    // he stood in it.
    GameObject& around = Zone("Untagged", "around");
    // Same place as the water zone, so the farmer enters and leaves both together.
    around.transform().SetPosition(water.transform().position());
    Enter(water);
    Step();
    ASSERT_EQ(player->counter, 2);
    // Retagged after the entry, so the "well1" entry branch has not run for it, yet the exit is
    // handled as leaving a "well1" zone.
    around.tag = "well1";
    RunSeconds(1);

    Leave();
    // Stopping hides the slider and nothing more: the filling effect stays on, the well stays
    // hidden and the counter is not taken back.
    EXPECT_FALSE(Shown("waterslider"));
    EXPECT_TRUE(Shown("waterfilling"));
    EXPECT_FALSE(Shown("well"));
    EXPECT_EQ(player->counter, 2);
    const int task = TaskIndex();
    // One second had passed before leaving, so this reaches about seven seconds after the start,
    // beyond the sixth at which an uncancelled watering would have finished.
    RunSeconds(6);
    EXPECT_EQ(TaskIndex(), task) << "the stopped watering never finishes";
    EXPECT_FALSE(Shown("ItemPickButton"));
    EXPECT_TRUE(water.activeSelf());

    Enter(water);  // the "well1" zone is entered too and switches itself off
    Step();
    const double started = Time::time();
    // A restart counts again, from 2 to 3, and needs its full six seconds; the second spent
    // earlier is not credited.
    EXPECT_EQ(player->counter, 3);
    EXPECT_TRUE(Shown("waterslider"));
    RunUntil(started + 6 + 2 * kFrame);
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_TRUE(Shown("ItemPickButton"));
    EXPECT_FALSE(water.activeSelf());
    EXPECT_EQ(ErrorLines(), 0);
}

// In level 3 neither entering nor staying may start the watering, so two steps are spent in the
// zone before looking.
TEST_F(PlayerTasks, WaterZoneOfAnotherLevelDoesNothing) {
    Play(3, 1);
    Enter(Zone("well11"));
    Step();
    Step();
    EXPECT_EQ(player->counter, 1);
    EXPECT_FALSE(Logged("gdgdgd"));
    EXPECT_FALSE(Shown("waterslider"));
    EXPECT_TRUE(Shown("well"));
}

// The end of this cutscene is not among the names in kOps, so the table row for it lists no
// follow-up and the nine seconds are checked here.
TEST_F(PlayerTasks, WellCutsceneEndsAfterNineSeconds) {
    Play(1, 1);
    Enter(Zone("well"));
    const double at = Time::time();
    Animator* wellAnimator = player->well->GetComponent<Animator>();
    EXPECT_TRUE(wellAnimator->enabled());
    // Read after the entry, which does not move the task in this row, so the later +1 comes from
    // the end of the cutscene.
    const int task = TaskIndex();
    RunUntil(at + 9 - 2 * kFrame);
    EXPECT_TRUE(Shown("cutscene"));
    EXPECT_FALSE(CheckpointShown(3));
    RunUntil(at + 9 + 2 * kFrame);
    EXPECT_FALSE(Shown("cutscene"));
    EXPECT_TRUE(Shown("Body"));
    EXPECT_TRUE(Shown("Head"));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_FALSE(wellAnimator->enabled());
    EXPECT_TRUE(CheckpointShown(3));
}

// ---- onscene1: the level 2 shelf and the level 3 meal

TEST_F(PlayerTasks, ShelfFollowUpReadsTheCounterWhenItRuns) {
    for (int counterAtRun : {5, 6}) {
        SCOPED_TRACE("counter " + std::to_string(counterAtRun) + " when the follow-up runs");
        // Both passes enter the zone at counter 5. A different outcome can therefore come only
        // from the value set afterwards, which proves that the follow-up reads the counter when it
        // runs and not when it is scheduled.
        Play(2, 5);
        Transform& shelf = *player->Shelfposition;
        // Parent and world pose are saved up front: at counter 6 the shelf is detached, and must
        // then stand exactly where it stood under its old parent.
        Transform* kitchen = shelf.parent();
        const Vector3 shelfAt = shelf.position();
        const Quaternion shelfFacing = shelf.rotation();
        Enter(Zone("well"));
        player->counter = counterAtRun;  // the last vegetable picked meanwhile
        RunSeconds(2.1);
        Transform& bucket = player->vegbucket->transform();
        if (counterAtRun == 6) {
            EXPECT_EQ(shelf.parent(), nullptr);
            EXPECT_TRUE(Near(shelf.position(), shelfAt));
            EXPECT_TRUE(shelf.rotation() == shelfFacing);
            EXPECT_EQ(bucket.parent(), &shelf);
            EXPECT_TRUE(Near(bucket.position(), shelfAt));
            EXPECT_TRUE(bucket.rotation() == shelfFacing);
            EXPECT_TRUE(Shown("Loading")) << "level completion started";
        } else {
            // At counter 5 the follow-up must leave shelf and bucket alone and must not complete
            // the level.
            EXPECT_EQ(shelf.parent(), kitchen);
            EXPECT_NE(bucket.parent(), &shelf);
            EXPECT_FALSE(Shown("Loading"));
        }
    }
}

TEST_F(PlayerTasks, MealPlaysThreeSecondsThenCompletesTheLevel) {
    Play(3, 4);
    player->Cookingcutscene->SetActive(true);
    player->ItemPickButton->SetActive(false);
    // Hidden beforehand so that finding it shown at the end proves the meal switched it back on.
    Obj("Canvas").SetActive(false);
    const int task = TaskIndex();
    // Called directly instead of waiting for the schedule. No time passes in the call, so reading
    // the clock afterwards still gives the start of the three seconds.
    player->onscene1();
    const double at = Time::time();
    EXPECT_FALSE(Shown("Cookingcutscene"));
    EXPECT_TRUE(Shown("eatingfoodcutscene"));
    EXPECT_TRUE(Logged("gdgdgd"));
    RunUntil(at + 3 - 2 * kFrame);
    EXPECT_TRUE(Shown("eatingfoodcutscene"));
    EXPECT_FALSE(Shown("Loading"));
    RunUntil(at + 3 + 2 * kFrame);
    EXPECT_FALSE(Shown("eatingfoodcutscene"));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_TRUE(Shown("Loading"));
}

// Counter 3 instead of 4 is the sole relevant difference from the meal above; the cooking scene
// must then stay on.
TEST_F(PlayerTasks, MealFollowUpWithAnotherCounterDoesNothing) {
    Play(3, 3);
    player->Cookingcutscene->SetActive(true);
    player->onscene1();
    EXPECT_TRUE(Shown("Cookingcutscene"));
    EXPECT_FALSE(Shown("eatingfoodcutscene"));
    EXPECT_FALSE(Logged("gdgdgd"));
}

// ---- Whole chains through real contacts and the pick-up button

TEST_F(PlayerTasks, Level1RunsFromTheBasketToCompletion) {
    // Each wait is 0.1 s longer than the delay it covers, for instance 9.1 s for the nine-second
    // cutscene. The zones must come in this order because each step leaves the counter value the
    // next one tests.
    Play(1);
    const int task = TaskIndex();
    Enter(Zone("basket"));
    ASSERT_EQ(player->counter, 1);
    ASSERT_TRUE(PressPick());
    EXPECT_TRUE(CheckpointShown(1));
    RunSeconds(2.1);
    EXPECT_TRUE(Shown("waterbucket"));
    EXPECT_TRUE(Shown("Canvas"));

    Enter(Zone("basket1"));
    EXPECT_TRUE(Shown("Basket1"));
    EXPECT_TRUE(CheckpointShown(2));
    Enter(Zone("well"));
    RunSeconds(9.1);
    EXPECT_TRUE(CheckpointShown(3));

    GameObject& water = Zone("well11");
    Enter(water);
    // Needed because the watering starts on staying in the zone, not on entering it.
    Step();
    EXPECT_EQ(player->counter, 2);
    RunSeconds(6.1);
    EXPECT_FALSE(water.activeSelf());
    ASSERT_TRUE(PressPick());
    EXPECT_TRUE(CheckpointShown(4));
    EXPECT_TRUE(player->waterbucket->transform().GetChild(0).gameObject().activeSelf());
    RunSeconds(2.1);
    EXPECT_FALSE(Shown("Basket1"));

    Enter(Zone("finish"));
    // Here the finish zone is met at counter 2 and raises it to 3, unlike the level 1 cases tested
    // with 1 and 3.
    EXPECT_EQ(player->counter, 3);
    ASSERT_TRUE(PressPick());
    EXPECT_FALSE(Shown("waterbucket"));
    RunSeconds(3.1);
    EXPECT_TRUE(Shown("Basket"));
    EXPECT_TRUE(Shown("Loading"));
    // Three of the five are pinned by other tests: the "basket1" row, the end of the well cutscene
    // and the end of the watering. The rest come from the pick-ups and the finish zone.
    EXPECT_EQ(TaskIndex(), task + 5);
    EXPECT_EQ(ErrorLines(), 0) << (Debug::Captured().empty() ? "" : Debug::Captured().back().text);
}

TEST_F(PlayerTasks, Level3RunsFromTheBasketToTheMeal) {
    // One stored choice must show up twice in the run, as "basketveg2" in the bucket and later as
    // "cuttingveg2" on the board.
    PlayerPrefs::SetInt("SelectedVegetable", 2);
    Play(3);
    const int task = TaskIndex();
    Enter(Zone("basket"));
    ASSERT_TRUE(PressPick());
    RunSeconds(2.1);
    EXPECT_TRUE(Shown("vegbucket"));
    EXPECT_TRUE(Shown("basketveg2"));

    Enter(Zone("basket1"));
    EXPECT_EQ(player->counter, 2);
    EXPECT_TRUE(Shown("washingcutscene"));
    RunSeconds(10.1);
    EXPECT_FALSE(Shown("washingcutscene"));
    EXPECT_TRUE(CheckpointShown(2));
    EXPECT_TRUE(Shown("Body"));

    Enter(Zone("well"));
    EXPECT_EQ(player->counter, 3);
    ASSERT_TRUE(PressPick());
    RunSeconds(0.2);
    // The washing step had attached the bucket to a kitchen anchor, so this shows that it is back
    // in the farmer's hand before the cutting step moves it again.
    EXPECT_EQ(player->vegbucket->transform().parent(), player->handposition);
    EXPECT_TRUE(CheckpointShown(3));

    Enter(Zone("well1"));
    EXPECT_EQ(player->counter, 4);
    EXPECT_TRUE(Shown("cuttingveg2"));
    // From the cutting zone on, no input is needed and each scene schedules the next. The cooking
    // scene is up at 6.1 s and the meal by 11.1 s; since the meal lasts three seconds, another 3.1
    // s is enough even if it began at the last moment.
    RunSeconds(6.1);
    EXPECT_TRUE(Shown("Cookingcutscene"));
    RunSeconds(5);
    EXPECT_TRUE(Shown("eatingfoodcutscene"));
    RunSeconds(3.1);
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_EQ(TaskIndex(), task + 4);
    EXPECT_EQ(ErrorLines(), 0) << (Debug::Captured().empty() ? "" : Debug::Captured().back().text);
}

}  // namespace
}  // namespace furrow
