// The farmer's rows for the "vehicle", "finish", "eggplant" and "fail" zones, the pick-up and seed
// buttons and the follow-ups: each case puts the scene at a level and counter, fires the event the
// way the game does (a zone contact, a press, a call by name) and compares the whole scene with the
// row: every object that is not named keeps its state.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "platform/Scene.h"

namespace furrow::test {
namespace {


// Decides how a row's event is fired: a name in this set becomes a zone that the farmer enters,
// and any other name is run as an operation of the script. A new zone tag must be added here, or
// its rows would be called as operations.
const std::set<std::string> kTags{"vehicle", "finish", "eggplant", "fail"};
// Every row is checked against this whole list, so a follow-up that is pending but not named in
// the row fails it. A name used in Row::later must also stand here, or it is not looked at.
const char* const kFollowUps[] = {"Onitems", "onscene", "onscene1", "onscene2"};

/// One row. Objects are fixture names, "name/child" for a child by name, or "zone".
struct Row {
    const char* event;  // a zone tag, or an operation of the script run by name
    int level;
    int counter;
    int after;                              // counter afterwards
    std::vector<const char*> pre = {};      // shown before the event, to see them go off
    std::vector<const char*> preOff = {};   // hidden before the event, to see them come on
    // Entered into the expectation before off, so a name listed in both ends up expected hidden.
    std::vector<const char*> on = {};       // shown by the row
    std::vector<const char*> off = {};      // hidden by the row
    // Counted as the change in TaskIndex across the event, so tasks moved on while the level was
    // being set up do not matter.
    int tasks = 0;                          // NextTask calls
    std::vector<const char*> later = {};    // follow-ups pending afterwards
    // A row without a value expects the name "walk", so such rows rely on the farmer still having
    // that controller when the event fires.
    const char* moves = nullptr;            // the farmer's controller afterwards (nullptr: unchanged)
    // Checked by name only when moves is empty; with both set, the row checks just that one
    // animation was started.
    const char* played = nullptr;           // animation state played
    const char* unset = nullptr;            // controller field cleared first
    // Zero is a real choice, which is why "none stored" has to be negative.
    int vegetable = -1;                     // stored choice (-1: none stored)
    bool collected = false;                 // the manager's isAllCollected afterwards
};

// Lets GoogleTest print a failing row in readable form. Rows that differ only in a cleared field
// or a stored choice print the same text, as the two for "vehicle" at level 8, counter 1 do, so
// the index in the test name is needed to tell them apart.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.event << " level " << r.level << " counter " << r.counter;
}

// The farmer's visible parts, which cutscene rows hide and show together.
const std::vector<const char*> kBody{"Body", "Head"};

// Takes the first list by value, so shared lists such as kBody and kLoad4 stay unchanged when a
// row extends them. A name that occurs twice does no harm, because the lists end up as repeated
// writes of the same state.
std::vector<const char*> Join(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Combines the scene fixture with a Row parameter, so that all the tables below run through one
// test body. GoogleTest builds a new fixture object for each row, so zone starts out null every
// time.
class PlayerRows : public PlayerFixture, public ::testing::WithParamInterface<Row> {
protected:
    // Set only for rows whose event is a zone tag. Resolve dereferences it, so a row that calls an
    // operation must not list "zone".
    GameObject* zone = nullptr;

    // Splits at the first slash: "Checkpoint3/Mark3" looks up the object "Checkpoint3" and then
    // its child "Mark3". A dot has no meaning here, so in "GameManager.milkcan/can0" the whole
    // part before the slash is the fixture name.
    GameObject& Resolve(const std::string& name) {
        if (name == "zone") return *zone;
        const auto slash = name.find('/');
        if (slash == std::string::npos) return Obj(name);
        Transform* child = Obj(name.substr(0, slash)).transform().Find(name.substr(slash + 1));
        // The result is a reference, so a missing child cannot be passed back as null. Throwing
        // ends the row with the misspelled name in the message.
        if (!child) throw std::runtime_error("the fixture has no object " + name);
        return child->gameObject();
    }

    // Clears one controller so that a row can show what the event still does without it. FAIL
    // leaves only this function, so after an unknown name the test body runs on, but the row is
    // already marked as failed.
    void Unset(const char* field) {
        const std::string f = field;
        if (f == "newController") player->newController = nullptr;
        else if (f == "itempickcontroll") player->itempickcontroll = nullptr;
        else if (f == "grasscuttingcontroll") player->grasscuttingcontroll = nullptr;
        else if (f == "grasspickcontroll") player->grasspickcontroll = nullptr;
        else FAIL() << "unknown field " << f;
    }

    /// Presses or calls by name, contained like every engine callback.
    void Call(const char* op) {
        // The operation is found by its name and gets an empty argument list, so only operations
        // without parameters can be run this way. An error inside it becomes an error line instead
        // of ending the test, and the ErrorLines check then reports it.
        engine.Guard(*player, op, [&] { TypeRegistry::Instance().Call(*player, op, {}); });
    }
};

// The order of the steps matters: stored choice, level, cleared field, prepared objects, then the
// snapshot and the base counts, and only then the event. Anything prepared after the snapshot
// would look like an effect of the event.
TEST_P(PlayerRows, SceneMatchesRow) {
    const Row& r = GetParam();
    // Stored before Play, so the choice is already there when the level starts.
    if (r.vegetable >= 0) PlayerPrefs::SetInt("SelectedVegetable", r.vegetable);
    Play(r.level, r.counter);
    if (r.unset) Unset(r.unset);
    const bool isTag = kTags.count(r.event) > 0;
    // Fetched before the snapshot, so a row that does not name the zone expects it to keep its
    // state. The "vehicle" row for level 1 depends on this.
    if (isTag) zone = &Zone(r.event);
    // Without this preparation an object that is already hidden would satisfy the off list even if
    // the event did nothing; the next loop does the same for the on list.
    for (const char* name : r.pre) Resolve(name).SetActive(true);
    for (const char* name : r.preOff) Resolve(name).SetActive(false);

    // Records each object's own flag, not whether its parents are shown, so hiding a parent does
    // not count as a change of its children. The keys are pointers, so the objects must outlive
    // the event. Objects that the event itself creates are not in the map and are not compared.
    std::map<GameObject*, bool> before;
    engine.activeScene().ForEachObject([&](GameObject& o) { before[&o] = o.activeSelf(); });
    // This and the next two values are taken after the level is set up, so that the checks below
    // see only what the event adds.
    const int tasksBefore = TaskIndex();
    const int soundsBefore = Sounds();
    const int playsBefore = moves->playCount();
    // Drops the lines logged during the set-up, so the error check at the end concerns the event
    // alone.
    Debug::ClearCapture();

    if (isTag) Enter(*zone);
    else Call(r.event);

    // Starts from the snapshot and overwrites only the named objects. For "vehicle" at level 4,
    // counter 2, Checkpoint3/Mark3 was shown beforehand and is now expected hidden,
    // Checkpoint3/Mark4 is expected shown, and everything not named must equal its recorded flag.
    std::map<GameObject*, bool> expected = before;
    for (const char* name : r.on) expected[&Resolve(name)] = true;
    for (const char* name : r.off) expected[&Resolve(name)] = false;
    // EXPECT instead of ASSERT, so one run lists all the objects that differ, each with its path.
    for (const auto& [object, shown] : expected)
        EXPECT_EQ(object->activeSelf(), shown) << object->Path();
    EXPECT_EQ(player->counter, r.after);
    EXPECT_EQ(TaskIndex() - tasksBefore, r.tasks);
    // Checks both directions: a named follow-up must be pending and an unnamed one must not be.
    for (const char* op : kFollowUps) {
        // The list holds C string pointers, so one side is turned into a std::string to compare
        // the text and not the addresses.
        const bool wanted = std::find_if(r.later.begin(), r.later.end(),
                                         [&](const char* l) { return std::string(l) == op; }) != r.later.end();
        EXPECT_EQ(Invoking(op), wanted) << op;
    }
    EXPECT_EQ(MovesName(), r.moves ? r.moves : "walk");
    // Exactly one start is expected for a row with an animation and none for the others, so an
    // extra start fails even when the final state looks right.
    EXPECT_EQ(moves->playCount() - playsBefore, r.played ? 1 : 0);
    // At level 4, counter 1, "itempick" both swaps the controller and plays Pick_Mid, so only the
    // number of starts is checked there. The row with grasscuttingcontroll cleared keeps "walk",
    // and there the state name is compared too.
    if (r.played && !r.moves) {
        EXPECT_EQ(moves->currentState(), r.played);
    }
    // Every zone but "fail" plays the station sound; buttons and follow-ups play none.
    EXPECT_EQ(Sounds() - soundsBefore, isTag && std::string(r.event) != "fail" ? 1 : 0);
    EXPECT_EQ(game->isAllCollected, r.collected);
    // Holds for rows with a cleared controller as well: the script has to cope with the missing
    // one without raising a scene error.
    EXPECT_EQ(ErrorLines(), 0);
}

// What the farmer brings to the truck in level 4. Every level 4 "vehicle" row hides both,
// including those where the counter stays as it is.
const std::vector<const char*> kLoad4{"checkpoint5th", "grassbundlehand"};

// Designated initialisers must follow the order of the fields in Row. In level 4, counters 2, 5
// and 7 go up by one while 4 only moves the task on. In level 7 the counter stays and merely
// selects the place: 2 to 5 give Place5, Place6, Place17 and Place18, and the last also moves the
// task on.
INSTANTIATE_TEST_SUITE_P(Vehicle, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "vehicle", .level = 4, .counter = 2, .after = 3, .pre = Join(kLoad4, {"Checkpoint3/Mark3"}),
     .on = {"Place4", "Checkpoint3", "Checkpoint3/Mark4"},
     .off = Join(kLoad4, {"zone", "Checkpoint3/Mark3"}), .moves = "grasspick"},
    {.event = "vehicle", .level = 4, .counter = 4, .after = 4, .pre = kLoad4, .on = {"Place3", "Checkpoint5"},
     .off = Join(kLoad4, {"zone"}), .tasks = 1, .moves = "grasspick"},
    {.event = "vehicle", .level = 4, .counter = 5, .after = 6, .pre = kLoad4, .on = {"ItemPickButton"},
     .off = Join(kLoad4, {"zone", "Canvas"})},
    {.event = "vehicle", .level = 4, .counter = 7, .after = 8, .pre = kLoad4, .on = {"ItemPickButton"},
     .off = Join(kLoad4, {"zone", "Canvas"})},
    // Bundle already on the truck, or not yet taken: only the zone and the markers go.
    {.event = "vehicle", .level = 4, .counter = 3, .after = 3, .pre = kLoad4, .off = Join(kLoad4, {"zone"})},
    {.event = "vehicle", .level = 4, .counter = 6, .after = 6, .pre = kLoad4, .off = Join(kLoad4, {"zone"})},
    {.event = "vehicle", .level = 7, .counter = 2, .after = 2, .pre = {"wheatpackhand"},
     .on = {"Place5", "Checkpoint1"}, .off = {"zone", "wheatpackhand"}, .moves = "grasspick"},
    {.event = "vehicle", .level = 7, .counter = 3, .after = 3, .pre = {"wheatpackhand"},
     .on = {"Place6", "Checkpoint1"}, .off = {"zone", "wheatpackhand"}, .moves = "grasspick"},
    {.event = "vehicle", .level = 7, .counter = 4, .after = 4, .pre = {"wheatpackhand"},
     .on = {"Place17", "Checkpoint1"}, .off = {"zone", "wheatpackhand"}, .moves = "grasspick"},
    {.event = "vehicle", .level = 7, .counter = 5, .after = 5, .pre = {"wheatpackhand"},
     .on = {"Place18", "Checkpoint2"}, .off = {"zone", "wheatpackhand"}, .tasks = 1, .moves = "grasspick"},
    {.event = "vehicle", .level = 7, .counter = 1, .after = 1, .pre = {"wheatpackhand"},
     .off = {"zone", "wheatpackhand"}},
    {.event = "vehicle", .level = 8, .counter = 1, .after = 2, .off = {"zone"}, .later = {"Onitems"},
     .moves = "carry"},
    // Without the carry moves the hens are not handed over: the zone goes and the counter waits.
    {.event = "vehicle", .level = 8, .counter = 1, .after = 1, .off = {"zone"}, .unset = "newController"},
    {.event = "vehicle", .level = 8, .counter = 3, .after = 3, .pre = {"handhens"}, .on = {"Checkpoint6"},
     .off = {"zone", "handhens"}, .tasks = 1, .moves = "grasspick"},
    {.event = "vehicle", .level = 8, .counter = 4, .after = 4, .pre = {"handfeed"},
     .on = {"feedinvehicle", "Checkpoint7"}, .off = {"zone", "handfeed"}, .tasks = 1, .moves = "grasspick"},
    {.event = "vehicle", .level = 8, .counter = 2, .after = 2, .off = {"zone"}},
    {.event = "vehicle", .level = 9, .counter = 8, .after = 9, .pre = {"waypointlevel9", "vegbucket"},
     .on = {"Place9", "Checkpoint5"}, .off = {"zone", "waypointlevel9", "vegbucket"}, .tasks = 1},
    // Levels without a row keep the zone.
    {.event = "vehicle", .level = 1, .counter = 2, .after = 2},
    {.event = "vehicle", .level = 5, .counter = 4, .after = 4},
}));

// Every row hides the zone and moves the task on once; the counter rises only at level 1, counter
// 2, and level 4, counters 6 and 8. Level 4 interlocks with the "vehicle" rows: the truck takes 5
// to 6, the finish 6 to 7, the truck 7 to 8 and the finish 8 to 9. The cutscenes started here are
// closed by the Onitems rows.
INSTANTIATE_TEST_SUITE_P(Finish, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "finish", .level = 1, .counter = 2, .after = 3, .on = {"ItemPickButton"}, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 1, .counter = 1, .after = 1, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 1, .counter = 3, .after = 3, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 4, .counter = 6, .after = 7, .pre = {"grassbundlehand"},
     .on = {"Checkpoint4", "checkpoint9th", "sarvegrass"}, .off = {"zone", "grassbundlehand"}, .tasks = 1,
     .moves = "grasspick"},
    {.event = "finish", .level = 4, .counter = 8, .after = 9, .pre = {"grassbundlehand"},
     .on = {"Checkpoint4", "checkpoint9th", "sarvegrass1"}, .off = {"zone", "grassbundlehand"}, .tasks = 1,
     .later = {"Onitems"}, .moves = "grasspick"},
    {.event = "finish", .level = 4, .counter = 7, .after = 7, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 5, .counter = 6, .after = 6, .on = {"milksellingcutscene"},
     .off = Join(kBody, {"zone"}), .tasks = 1, .later = {"Onitems"}},
    // Early at the market: the selling starts all the same.
    {.event = "finish", .level = 5, .counter = 3, .after = 3, .on = {"milksellingcutscene"},
     .off = Join(kBody, {"zone"}), .tasks = 1, .later = {"Onitems"}},
    {.event = "finish", .level = 9, .counter = 9, .after = 9, .on = {"eggssellingcutscene"},
     .off = Join(kBody, {"zone"}), .tasks = 1, .later = {"Onitems"}},
    // The task moves on in every level, also where nothing else happens.
    {.event = "finish", .level = 2, .counter = 6, .after = 6, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 3, .counter = 4, .after = 4, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 6, .counter = 1, .after = 1, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 7, .counter = 6, .after = 6, .off = {"zone"}, .tasks = 1},
    {.event = "finish", .level = 8, .counter = 4, .after = 4, .off = {"zone"}, .tasks = 1},
}));

// The same tag serves two levels. In level 2 the stored choice picks the basket item, so choice 4
// shows basketveg4, and the zone stays. In level 9 the zone goes, and counters 2 to 7 stand for
// the six eggs, the last one taking 7 to 8. Rows that change nothing still expect the station
// sound.
INSTANTIATE_TEST_SUITE_P(Eggplant, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    // A plain zone without parts: counted, no onscene, vegchild not taken.
    {.event = "eggplant", .level = 2, .counter = 1, .after = 2, .on = {"basketveg0"}, .off = {"Canvas"},
     .later = {"Onitems"}, .played = "pickvegetable"},
    {.event = "eggplant", .level = 2, .counter = 2, .after = 3, .on = {"basketveg4"}, .off = {"Canvas"},
     .later = {"Onitems"}, .played = "pickvegetable", .vegetable = 4},
    // A stale choice shows no vegetable and the row goes on.
    {.event = "eggplant", .level = 2, .counter = 1, .after = 2, .off = {"Canvas"}, .later = {"Onitems"},
     .played = "pickvegetable", .vegetable = 7},
    {.event = "eggplant", .level = 9, .counter = 2, .after = 3, .on = {"eggsbucket"}, .off = {"zone", "Canvas"},
     .later = {"Onitems"}, .played = "pickvegetable"},
    // The sixth egg shows the controls again in the same handler.
    {.event = "eggplant", .level = 9, .counter = 7, .after = 8,
     .on = {"eggsbucket", "Checkpoint4", "waypointlevel9"}, .off = {"zone"}, .tasks = 1, .later = {"Onitems"},
     .played = "pickvegetable", .collected = true},
    // Before the hen house the eggs stay where they are.
    {.event = "eggplant", .level = 9, .counter = 1, .after = 1},
    {.event = "eggplant", .level = 9, .counter = 0, .after = 0},
    {.event = "eggplant", .level = 5, .counter = 3, .after = 3},
}));

// No sound, in every level; nothing but the panel changes.
INSTANTIATE_TEST_SUITE_P(Fail, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "fail", .level = 1, .counter = 0, .after = 0, .on = {"Fail"}},
    {.event = "fail", .level = 2, .counter = 3, .after = 3, .on = {"Fail"}},
    {.event = "fail", .level = 3, .counter = 2, .after = 2, .on = {"Fail"}},
    {.event = "fail", .level = 4, .counter = 5, .after = 5, .on = {"Fail"}},
    {.event = "fail", .level = 5, .counter = 1, .after = 1, .on = {"Fail"}},
    {.event = "fail", .level = 6, .counter = 1, .after = 1, .on = {"Fail"}},
    {.event = "fail", .level = 7, .counter = 4, .after = 4, .on = {"Fail"}},
    {.event = "fail", .level = 8, .counter = 2, .after = 2, .on = {"Fail"}},
    {.event = "fail", .level = 9, .counter = 6, .after = 6, .on = {"Fail"}},
}));

// Used both as pre and as off where the press takes something. Rows that list it only as pre
// expect the button to stay up.
const std::vector<const char*> kPick{"ItemPickButton"};

// The press itself mostly leaves the counter alone; only level 9 raises it, from 0 to 1. What
// lands in the hand is left to the pending Onitems, which has its own table. In levels 4, 5, 7 and
// 9 the rows that take something hide Canvas first, to see the press bring it back.
INSTANTIATE_TEST_SUITE_P(ItemPick, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "itempick", .level = 1, .counter = 3, .after = 3, .pre = {"ItemPickButton", "waterbucket"},
     .off = {"ItemPickButton", "waterbucket"}, .later = {"Onitems"}, .played = "Pick_Mid"},
    {.event = "itempick", .level = 1, .counter = 2, .after = 2, .pre = kPick,
     .on = {"Checkpoint4", "waterbucket/water0"}, .off = kPick, .later = {"Onitems"}, .played = "Pick_Mid"},
    {.event = "itempick", .level = 1, .counter = 1, .after = 1, .pre = kPick, .on = {"Checkpoint1"}, .off = kPick,
     .tasks = 1, .later = {"Onitems", "onscene2"}, .played = "Pick_Mid"},
    {.event = "itempick", .level = 2, .counter = 1, .after = 1, .pre = kPick, .on = {"Checkpoint1"}, .off = kPick,
     .tasks = 1, .later = {"Onitems", "onscene2"}, .played = "Pick_Mid"},
    {.event = "itempick", .level = 3, .counter = 1, .after = 1, .pre = kPick, .on = {"Checkpoint1"}, .off = kPick,
     .tasks = 1, .later = {"Onitems", "onscene2"}, .played = "Pick_Mid"},
    {.event = "itempick", .level = 3, .counter = 3, .after = 3, .pre = kPick, .off = kPick, .later = {"Onitems"},
     .played = "Pick_Mid"},
    {.event = "itempick", .level = 4, .counter = 1, .after = 1, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "grasscutting", .played = "Pick_Mid"},
    // The cutter still goes into the hand without the cutting moves.
    {.event = "itempick", .level = 4, .counter = 1, .after = 1, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .played = "Pick_Mid", .unset = "grasscuttingcontroll"},
    {.event = "itempick", .level = 4, .counter = 2, .after = 2, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    {.event = "itempick", .level = 4, .counter = 8, .after = 8, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    // Without the carry moves the button only hides itself.
    {.event = "itempick", .level = 4, .counter = 6, .after = 6, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .unset = "newController"},
    // Nothing to take: the button stays up.
    {.event = "itempick", .level = 4, .counter = 3, .after = 3, .pre = kPick},
    {.event = "itempick", .level = 4, .counter = 9, .after = 9, .pre = kPick},
    {.event = "itempick", .level = 5, .counter = 3, .after = 3, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    {.event = "itempick", .level = 5, .counter = 4, .after = 4, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    {.event = "itempick", .level = 5, .counter = 5, .after = 5, .pre = kPick},
    {.event = "itempick", .level = 7, .counter = 2, .after = 2, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    {.event = "itempick", .level = 7, .counter = 5, .after = 5, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = kPick, .later = {"Onitems"}, .moves = "carry"},
    {.event = "itempick", .level = 7, .counter = 1, .after = 1, .pre = kPick},
    {.event = "itempick", .level = 9, .counter = 0, .after = 1, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas", "Checkpoint1"}, .off = {"ItemPickButton", "feedinkitchen"}, .tasks = 1,
     .later = {"Onitems", "onscene2"}, .moves = "itempick", .played = "Pick_Mid"},
    // Without the feed moves the feed still leaves the kitchen, but the task waits.
    {.event = "itempick", .level = 9, .counter = 0, .after = 0, .pre = kPick, .preOff = {"Canvas"},
     .on = {"Canvas"}, .off = {"ItemPickButton", "feedinkitchen"}, .later = {"onscene2"}, .played = "Pick_Mid",
     .unset = "itempickcontroll"},
    {.event = "itempick", .level = 1, .counter = 0, .after = 0, .pre = kPick},
    {.event = "itempick", .level = 2, .counter = 2, .after = 2, .pre = kPick},
    {.event = "itempick", .level = 6, .counter = 1, .after = 1, .pre = kPick},
    {.event = "itempick", .level = 8, .counter = 2, .after = 2, .pre = kPick},
}));

// Runs the follow-up at once instead of waiting for its delay. The counter also selects the piece
// taken: in level 5, 3 gives can0 and 4 gives can1; in level 7, 2 gives pack0 and 5 gives pack3;
// in level 4, 2 gives bundle0 and 4 gives bundle1. The counter itself rises only at level 5,
// counters 2 and 4, and at level 8, counters 2 and 3.
INSTANTIATE_TEST_SUITE_P(Onitems, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "Onitems", .level = 1, .counter = 1, .after = 1, .preOff = {"Canvas"}, .on = {"waterbucket", "Canvas"}},
    {.event = "Onitems", .level = 1, .counter = 2, .after = 2, .pre = {"Basket1"}, .preOff = {"Canvas"},
     .on = {"waterbucket", "Canvas"}, .off = {"Basket1"}},
    {.event = "Onitems", .level = 1, .counter = 3, .after = 3, .on = {"Basket", "Loading"}},
    {.event = "Onitems", .level = 2, .counter = 1, .after = 1, .preOff = {"Canvas"}, .on = {"vegbucket", "Canvas"}},
    // No vegetable with parts picked yet: the next-vegetable step is skipped.
    {.event = "Onitems", .level = 2, .counter = 6, .after = 6, .preOff = {"Canvas"},
     .on = {"Canvas", "Checkpoint2"}, .tasks = 1, .collected = true},
    {.event = "Onitems", .level = 2, .counter = 3, .after = 3, .preOff = {"Canvas"}, .on = {"Canvas"}},
    {.event = "Onitems", .level = 3, .counter = 1, .after = 1, .preOff = {"Canvas"},
     .on = {"vegbucket", "Canvas", "basketveg2"}, .vegetable = 2},
    {.event = "Onitems", .level = 3, .counter = 1, .after = 1, .preOff = {"Canvas"}, .on = {"vegbucket", "Canvas"},
     .vegetable = 6},
    {.event = "Onitems", .level = 3, .counter = 2, .after = 2, .pre = {"washingcutscene"},
     .preOff = Join(kBody, {"Canvas"}), .on = Join(kBody, {"Canvas", "Checkpoint2"}), .off = {"washingcutscene"},
     .tasks = 1},
    {.event = "Onitems", .level = 3, .counter = 3, .after = 3, .on = {"Checkpoint3"}},
    {.event = "Onitems", .level = 3, .counter = 4, .after = 4, .pre = {"cuttingcutscene"},
     .on = {"Cookingcutscene"}, .off = {"cuttingcutscene"}, .later = {"onscene1"}},
    {.event = "Onitems", .level = 4, .counter = 1, .after = 1, .on = {"Cutter"}, .off = {"grassmachine"}},
    {.event = "Onitems", .level = 4, .counter = 2, .after = 2, .on = {"grassbundlehand", "Checkpoint4", "checkpoint5th"},
     .off = {"grassbundle/bundle0"}},
    {.event = "Onitems", .level = 4, .counter = 4, .after = 4, .on = {"grassbundlehand", "Checkpoint4", "checkpoint5th"},
     .off = {"grassbundle/bundle1"}},
    {.event = "Onitems", .level = 4, .counter = 6, .after = 6, .pre = {"Place3"},
     .on = {"grassbundlehand", "Checkpoint7"}, .off = {"Place3"}},
    {.event = "Onitems", .level = 4, .counter = 8, .after = 8, .pre = {"Place4", "checkpoint9th"},
     .on = {"grassbundlehand", "Checkpoint7"}, .off = {"Place4", "checkpoint9th"}},
    {.event = "Onitems", .level = 4, .counter = 9, .after = 9, .on = {"Loading"}, .tasks = 1},
    {.event = "Onitems", .level = 4, .counter = 3, .after = 3},
    {.event = "Onitems", .level = 5, .counter = 1, .after = 1, .pre = {"cowwashcutscen"},
     .preOff = Join(kBody, {"Canvas"}), .on = Join(kBody, {"Canvas"}), .off = {"cowwashcutscen", "Extra5"}},
    {.event = "Onitems", .level = 5, .counter = 2, .after = 3, .pre = {"milkingcutscen"},
     .preOff = Join(kBody, {"Canvas"}), .on = Join(kBody, {"Canvas", "Checkpoint2", "GameManager.milkcan"}),
     .off = {"milkingcutscen"}, .tasks = 1},
    {.event = "Onitems", .level = 5, .counter = 3, .after = 3, .on = {"milkcan", "Checkpoint3"},
     .off = {"GameManager.milkcan/can0"}},
    {.event = "Onitems", .level = 5, .counter = 4, .after = 5, .on = {"milkcan", "Checkpoint3"},
     .off = {"GameManager.milkcan/can1"}},
    // The second can is already in hand.
    {.event = "Onitems", .level = 5, .counter = 5, .after = 5},
    {.event = "Onitems", .level = 5, .counter = 6, .after = 6, .pre = {"milksellingcutscene"}, .preOff = kBody,
     .on = Join(kBody, {"Loading"}), .off = {"milksellingcutscene"}, .tasks = 1},
    {.event = "Onitems", .level = 7, .counter = 2, .after = 2, .on = {"wheatpackhand", "Checkpoint4"},
     .off = {"wheatbundle/pack0"}},
    {.event = "Onitems", .level = 7, .counter = 5, .after = 5, .on = {"wheatpackhand", "Checkpoint4"},
     .off = {"wheatbundle/pack3"}},
    {.event = "Onitems", .level = 7, .counter = 6, .after = 6, .pre = {"wheatsellingscene"}, .preOff = kBody,
     .on = Join(kBody, {"Loading"}), .off = {"wheatsellingscene"}, .tasks = 1},
    {.event = "Onitems", .level = 8, .counter = 0, .after = 0, .pre = {"cagecutscene"}, .preOff = kBody,
     .on = Join(kBody, {"buycage", "Checkpoint3"}), .off = {"cagecutscene"}, .tasks = 1},
    {.event = "Onitems", .level = 8, .counter = 1, .after = 1, .pre = {"hencutscene"}, .preOff = kBody,
     .on = Join(kBody, {"buyhens", "Checkpoint4"}), .off = {"hencutscene"}, .tasks = 1},
    {.event = "Onitems", .level = 8, .counter = 2, .after = 3, .on = {"handhens", "Checkpoint5"}},
    {.event = "Onitems", .level = 8, .counter = 3, .after = 4, .pre = {"feedcutscene"}, .preOff = kBody,
     .on = Join(kBody, {"buyfeed", "Checkpoint5"}), .off = {"feedcutscene"}, .tasks = 1, .later = {"Onitems"},
     .moves = "carry"},
    {.event = "Onitems", .level = 8, .counter = 3, .after = 4, .pre = {"feedcutscene"}, .preOff = kBody,
     .on = Join(kBody, {"buyfeed", "Checkpoint5"}), .off = {"feedcutscene"}, .tasks = 1,
     .unset = "newController"},
    {.event = "Onitems", .level = 8, .counter = 4, .after = 4, .on = {"handfeed"}},
    {.event = "Onitems", .level = 9, .counter = 1, .after = 1, .preOff = {"Canvas"}, .on = {"henfeed", "Canvas"}},
    {.event = "Onitems", .level = 9, .counter = 2, .after = 2, .on = {"vegbucket"}},
    // The egg follow-ups only show the controls.
    {.event = "Onitems", .level = 9, .counter = 5, .after = 5, .preOff = {"Canvas"}, .on = {"Canvas"}},
    {.event = "Onitems", .level = 9, .counter = 8, .after = 8, .preOff = {"Canvas"}, .on = {"Canvas"}},
    // The farmer's body stays hidden at the end of the egg level.
    {.event = "Onitems", .level = 9, .counter = 9, .after = 9, .pre = {"eggssellingcutscene"}, .preOff = kBody,
     .on = {"Loading"}, .off = {"eggssellingcutscene"}},
    {.event = "Onitems", .level = 6, .counter = 1, .after = 1},
}));

// Row has no field for coins, so the purchase through seedselect2 is tested separately below, and
// only the button that closes the panel appears here.
INSTANTIATE_TEST_SUITE_P(SeedsAndHiding, PlayerRows, ::testing::ValuesIn(std::vector<Row>{
    {.event = "seedselect1", .level = 6, .counter = 1, .after = 1, .pre = {"seedselection"}, .off = {"seedselection"}},
    // Nothing remembered yet: both follow-ups that hide things do nothing.
    {.event = "onscene", .level = 2, .counter = 2, .after = 2},
    {.event = "onscene2", .level = 1, .counter = 1, .after = 1},
}));

// ---- Cases a row table cannot show

class PlayerRowsCases : public PlayerFixture {
protected:
    // Runs an operation immediately. Cases that depend on the delay of a follow-up let time pass
    // with RunSeconds instead.
    void Call(const char* op) {
        engine.Guard(*player, op, [&] { TypeRegistry::Instance().Call(*player, op, {}); });
    }
    // Both numbers count from zero: Vegetable(3, 1) is "Veg3-1", the second vegetable of the
    // fourth kind.
    GameObject& Vegetable(int kind, int item) { return Obj("Veg" + std::to_string(kind) + "-" + std::to_string(item)); }
    // Reads the part's own flag, so the answer does not depend on whether the vegetable is shown.
    // The part must exist, because the result of Find is used directly.
    bool PartShown(int kind, int item, const char* part) {
        return Vegetable(kind, item).transform().Find(part)->gameObject().activeSelf();
    }
};

// Seeds cost 500 like the other farm purchases: a short balance buys nothing.
TEST_F(PlayerRowsCases, SeedPurchaseNeedsTheFullPrice) {
    // The balance before the press, the balance expected after it, and whether the purchase goes
    // through.
    struct Case {
        int coins, left;
        bool bought;
    };
    // 499 and 500 sit on either side of the price. With 800 coins the purchase leaves 800 - 500 =
    // 300, the same balance as in the first case, so the bought flag is what tells the two apart.
    for (const Case c : {Case{300, 300, false}, Case{499, 499, false}, Case{500, 0, true}, Case{800, 300, true}}) {
        SCOPED_TRACE(c.coins);
        // Stored before Play, so the level opens with this balance.
        PlayerPrefs::SetInt("coin", c.coins);
        Play(6, 1);
        Obj("seedselection").SetActive(true);
        Call("seedselect2");
        // The balance appears in the running game, in the stored preferences and in the label, and
        // all three must agree after the press.
        EXPECT_EQ(game->TargetCoins(), c.left);
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.left);
        EXPECT_EQ(game->Coin->text, std::to_string(c.left));
        // The buy button goes only with a completed purchase; after a refused one it must still be
        // there for another try.
        EXPECT_EQ(Shown("buyseedbtn"), !c.bought);
        EXPECT_TRUE(Shown("seedselection"));  // closed only by the other button
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// The feed follow-up hands the feed over by running again: the second run only shows it.
TEST_F(PlayerRowsCases, Level8FeedFollowUpRunsAgainForTheFeed) {
    Play(8, 3);
    Call("Onitems");
    EXPECT_EQ(player->counter, 4);
    // The first run raises the counter from 3 to 4 and schedules itself; the feed must not be in
    // the hand until that second run.
    EXPECT_TRUE(Invoking("Onitems"));
    EXPECT_FALSE(Shown("handfeed"));
    // Taken after the first run, which moves the task on itself, so the later comparison covers
    // the second run alone.
    const int tasks = TaskIndex();
    // Hidden by hand between the runs: if the second run repeated the work for counter 3, buyfeed
    // would come back and the check below would fail.
    Obj("buyfeed").SetActive(false);  // bought meanwhile
    RunSeconds(0.2);
    EXPECT_TRUE(Shown("handfeed"));
    EXPECT_FALSE(Shown("buyfeed"));
    EXPECT_EQ(TaskIndex(), tasks);
    EXPECT_EQ(player->counter, 4);
    // The second run must not schedule a third, or the follow-up would go on repeating.
    EXPECT_FALSE(Invoking("Onitems"));
}

TEST_F(PlayerRowsCases, LastBundleLogsAfterTheControllerLine) {
    Play(4, 8);
    // Leaves only the lines of this contact, so the search below cannot stop at a controller
    // change made while the level started.
    Debug::ClearCapture();
    Enter(Zone("finish"));
    const auto& lines = Debug::Captured();
    auto swap = std::find_if(lines.begin(), lines.end(),
                             [](const LogLine& l) { return l.text == "Animator Controller changed to: grasspick"; });
    ASSERT_NE(swap, lines.end());
    // Makes sure a line follows before it is read. The two ASSERTs stop the test here, since
    // reading past the end would be undefined.
    ASSERT_NE(swap + 1, lines.end());
    EXPECT_EQ((swap + 1)->text, "last12");
}

// The counterpart of the case above: without the controller the log line is missing, but the
// counter still goes from 8 to 9 and the follow-up is still scheduled.
TEST_F(PlayerRowsCases, LastBundleWithoutFreeHandsMovesSkipsTheLine) {
    Play(4, 8);
    player->grasspickcontroll = nullptr;
    Enter(Zone("finish"));
    EXPECT_FALSE(Logged("last12"));
    EXPECT_EQ(player->counter, 9);
    EXPECT_TRUE(Invoking("Onitems"));
}

// The bucket goes into the hand with the anchor's own local pose, under the anchor.
TEST_F(PlayerRowsCases, Level3BucketTakesTheHandAnchorsLocalPose) {
    Play(3, 3);
    Transform& bucket = Obj("vegbucket").transform();
    Transform& hand = *player->handposition;
    Call("Onitems");
    EXPECT_EQ(bucket.parent(), &hand);
    // Compares local with local although the bucket hangs under the anchor, so the anchor's offset
    // counts twice in the scene. With an anchor at local height 1, the bucket would lie 1 above
    // the anchor and not at its origin.
    EXPECT_NEAR(Vector3::Distance(bucket.localPosition, hand.localPosition), 0, 1e-5);
    EXPECT_NEAR(Quaternion::Angle(bucket.localRotation, hand.localRotation), 0, 1e-3);
}

TEST_F(PlayerRowsCases, Level5CowWashEndPutsTheFarmerBackAtTheStart) {
    Play(5, 1);
    // Moves the farmer far from the start, so that the distance check can pass only if the
    // follow-up really puts him back.
    farmer->transform().SetPosition({500, 0, 500});
    Call("Onitems");
    EXPECT_NEAR(Vector3::Distance(farmer->transform().position(), Obj("Start5").transform().position()), 0, 1e-4);
    EXPECT_FALSE(Shown("Extra5"));
    EXPECT_TRUE(Shown("Level5"));
}

// A vegetable with parts: counted, its trigger and particles stop, its parts go after 4 s.
TEST_F(PlayerRowsCases, Level2PickedVegetableLosesTriggerParticlesAndParts) {
    Play(2, 1);
    GameObject& veg = Vegetable(0, 0);
    // Trigger and particles are switched on by hand, so that finding them off afterwards is the
    // work of the pick.
    veg.GetComponent<BoxCollider>()->SetEnabled(true);
    veg.GetComponent<ParticleSystem>()->Play();
    Enter(veg);
    EXPECT_EQ(player->counter, 2);
    EXPECT_FALSE(veg.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(veg.GetComponent<ParticleSystem>()->isPlaying());
    // The vegetable itself stays shown, before and after the delay; only its parts are hidden.
    EXPECT_TRUE(veg.activeSelf());
    EXPECT_TRUE(Invoking("onscene"));
    // Just past the 4 s delay of onscene, which hides the parts.
    RunSeconds(4.1);
    EXPECT_FALSE(PartShown(0, 0, "leaves"));
    EXPECT_FALSE(PartShown(0, 0, "fruit"));
    EXPECT_TRUE(veg.activeSelf());
    EXPECT_EQ(ErrorLines(), 0);
}

// Each pick's follow-up offers the next vegetable of the chosen kind; the last child offers none.
TEST_F(PlayerRowsCases, Level2FollowUpOffersTheNextVegetable) {
    PlayerPrefs::SetInt("SelectedVegetable", 3);
    Play(2, 1);
    GameObject& first = Vegetable(3, 0);
    first.GetComponent<BoxCollider>()->SetEnabled(true);
    Enter(first);
    // Long enough for the pick's Onitems to run, which is the step that offers the next vegetable.
    RunSeconds(6.1);
    EXPECT_TRUE(Vegetable(3, 1).GetComponent<BoxCollider>()->enabled());
    // Only one vegetable is offered at a time, so the one after next must still have its trigger
    // off.
    EXPECT_FALSE(Vegetable(3, 2).GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerRowsCases, ActivateNextFolderStopsAtTheLastVegetableAndAfterTheRound) {
    Play(2, 3);
    // The index is that of the vegetable just picked. With the last one there is no next child, so
    // the call must do nothing and leave every trigger of the kind off.
    player->ActivateNextFolder(1, kVegetablesPerKind - 1);
    for (int j = 0; j < kVegetablesPerKind; ++j)
        EXPECT_FALSE(Vegetable(1, j).GetComponent<BoxCollider>()->enabled()) << j;
    game->isAllCollected = true;
    player->ActivateNextFolder(1, 0);
    EXPECT_FALSE(Vegetable(1, 1).GetComponent<BoxCollider>()->enabled());
    // Repeats the same call with the flag cleared. The trigger now comes on, which shows that the
    // flag alone held it back before.
    game->isAllCollected = false;
    player->ActivateNextFolder(1, 0);
    EXPECT_TRUE(Vegetable(1, 1).GetComponent<BoxCollider>()->enabled());
}

// The stored choice goes in unchecked: a kind outside the folders is a scene error.
TEST_F(PlayerRowsCases, ActivateNextFolderWithAnUnknownKindIsASceneError) {
    Play(2, 3);
    // Kinds count from zero, so kVegetableKinds is the first one outside the folders. The method
    // takes arguments and is therefore called directly, inside Guard, which turns the error into
    // the single line expected below.
    engine.Guard(*player, "ActivateNextFolder", [&] { player->ActivateNextFolder(kVegetableKinds, 0); });
    EXPECT_EQ(ErrorLines(), 1);
}

// The fifth vegetable switches the kind's outlines off.
TEST_F(PlayerRowsCases, Level2FifthVegetableSwitchesTheOutlinesOff) {
    PlayerPrefs::SetInt("SelectedVegetable", 2);
    // Counter 5 stands for the fifth vegetable, which is item 4 because items count from zero.
    Play(2, 5);
    // Each folder's items carry the highlight.
    std::vector<Outline*> outlines;
    // The outlines are added after Play, so the pick has to find them at that moment, on the
    // children of all the vegetables of kind 2 and not just the one picked.
    for (int j = 0; j < kVegetablesPerKind; ++j)
        for (Transform* item : Vegetable(2, j).transform().children())
            outlines.push_back(item->gameObject().AddComponent<Outline>());
    GameObject& last = Vegetable(2, 4);
    last.GetComponent<BoxCollider>()->SetEnabled(true);
    Enter(last);
    EXPECT_EQ(player->counter, 6);
    for (const Outline* outline : outlines) EXPECT_FALSE(outline->enabled()) << outline->gameObject().Path();
    RunSeconds(6.1);
    // At counter 6 the follow-up ends the round, as in the Onitems row for level 2, counter 6.
    EXPECT_TRUE(game->isAllCollected);
    EXPECT_TRUE(CheckpointShown(2));
}

// A vegetable without parts still counts, but the last one with parts stays remembered.
TEST_F(PlayerRowsCases, Level2VegetableWithoutPartsKeepsThePreviousOne) {
    Play(2, 1);
    GameObject& veg = Vegetable(0, 0);
    veg.GetComponent<BoxCollider>()->SetEnabled(true);
    Enter(veg);
    RunSeconds(4.1);  // its parts are gone
    // Ends the first contact before the farmer enters another zone.
    Leave();
    // Shows one part again, so that hiding it a second time proves which vegetable is still
    // remembered.
    Vegetable(0, 0).transform().Find("leaves")->gameObject().SetActive(true);
    Enter(Zone("eggplant"));
    // The first vegetable took the counter from 1 to 2, and the zone without parts takes it to 3.
    EXPECT_EQ(player->counter, 3);
    Call("onscene");  // still the first vegetable
    EXPECT_FALSE(PartShown(0, 0, "leaves"));
}

TEST_F(PlayerRowsCases, FollowUpHidesTheRememberedBasketZone) {
    Play(1, 0);
    GameObject& zone = Zone("basket");
    Enter(zone);
    // The contact only remembers the zone; it must stay shown until onscene2 runs.
    EXPECT_TRUE(zone.activeSelf());
    Call("onscene2");
    EXPECT_FALSE(zone.activeSelf());
}

}  // namespace
}  // namespace furrow::test
