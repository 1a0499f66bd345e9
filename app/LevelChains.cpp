/*
 * Lists, level by level, the zones that must be met in order, as a table the scene rules hold
 * against the loaded scene. BuildChains writes the nine levels as literals and then appends the
 * longer tails of levels 7 and 9. Row order matters: the zone check goes front to back, strikes
 * off used zones and looks back for markers shown before a zone's meeter was about, so moving a
 * row changes which objects may serve.
 */
#include "LevelChains.h"

#include <algorithm>
#include <string>

namespace furrow {

int LevelChain::LastCheckpoint() const {
    int last = -1;
    // The level root and the farmer's fields carry -1 and so never raise the result; a marker's
    // child counts as its marker. Level 1 names markers 1 to 4, which gives 4, so its list needs
    // at least five entries.
    for (const ChainZone& z : zones)
        for (const ZoneHolder& h : z.holders) last = std::max(last, h.checkpoint);
    return last;
}

namespace {
using H = ZoneHolder;
using M = ZoneMeeter;

const H kStart = H::LevelRoot();
H Cp(int i) { return H::Checkpoint(i); }

std::vector<LevelChain> BuildChains() {
    // A zone row holds a step label, a tag, the holders tried in order and the meeter, which is
    // the farmer when left out. Labels are text for the reports, so numbers may be skipped.
    std::vector<LevelChain> chains = {
        {1, 5, {{"1", "basket", {kStart}}, {"3", "basket1", {Cp(1)}}, {"4", "well", {Cp(2)}},
                {"5", "well11", {Cp(3)}}, {"7", "finish", {Cp(4)}}}},
        // Level 2's five vegetables are the manager's folders, checked with the vegetable choice.
        {2, 2, {{"1", "basket", {kStart}}, {"3", "basket1", {Cp(1)}}, {"6", "well", {Cp(2)}}}},
        {3, 4, {{"1", "basket", {kStart}}, {"3", "basket1", {Cp(1)}}, {"4", "well", {Cp(2)}}, {"6", "well1", {Cp(3)}}}},
        {4, 8, {{"1", "basket", {kStart}},
                {"2", "basket1", {Cp(1)}, M::Truck},
                {"3", "well", {Cp(2)}},
                {"6", "well1", {Cp(3)}},
                {"8", "vehicle", {Cp(4), H::PlayerField("checkpoint5th")}},
                {"9", "well1", {H::CheckpointChild(3, 4)}},
                {"11", "vehicle", {Cp(4), H::PlayerField("checkpoint5th")}},
                {"12", "well1", {Cp(5)}},
                {"13", "basket1", {Cp(6)}, M::Truck},
                {"14", "vehicle", {Cp(4)}},
                {"16", "finish", {Cp(7)}},
                {"17", "vehicle", {Cp(4), H::PlayerField("checkpoint9th")}},
                {"19", "finish", {Cp(7)}}}},
        {5, 6, {{"1", "basket", {kStart}},
                {"2", "basket1", {Cp(1)}},
                {"3", "well", {Cp(2)}},
                {"5", "well1", {Cp(3)}},
                {"6", "well", {H::CheckpointChild(2, 3)}},
                {"8", "well1", {Cp(3)}},
                {"9", "well1", {Cp(5)}},
                {"10", "basket1", {Cp(6)}, M::Truck},
                {"11", "finish", {Cp(7)}}}},
        {6, 8, {{"1", "basket", {kStart}},
                {"2", "Boss", {Cp(8)}, M::PloughChooser},
                {"3", "basket1", {Cp(1)}, M::Tractor},
                {"5", "well", {Cp(2)}, M::Tractor},
                {"6", "well1", {Cp(3)}, M::Tractor},
                {"7", "well1", {Cp(4)}, M::Tractor},
                {"9", "well1", {Cp(5)}, M::Tractor},
                {"10", "well1", {Cp(6)}, M::Tractor},
                {"11", "finish", {Cp(7)}, M::Tractor}}},
        {7, 6, {{"1", "basket", {kStart}}, {"2", "finish", {Cp(7)}, M::Harvester}}},
        {8, 8, {{"1", "basket", {kStart}},
                {"2", "basket1", {Cp(1)}, M::Truck},
                {"3", "well", {Cp(2)}},
                {"5", "well1", {Cp(3)}},
                {"7", "vehicle", {Cp(4)}},
                {"8", "vehicle", {Cp(5)}},
                {"9", "basket1", {Cp(6)}},
                {"11", "vehicle", {Cp(5)}},
                {"12", "well1", {Cp(7)}},
                {"13", "finish", {Cp(8)}, M::Truck}}},
        {9, 7, {{"1", "basket", {kStart}}, {"3", "basket1", {Cp(1)}}, {"4", "well", {Cp(2)}}}},
    };
    // Level 7 carries four wheat packs from the heap to the truck, then drives to the market.
    auto& seven = chains[6].zones;
    // Each pack needs a fresh pair of zones unless the marker itself is the zone, so four packs
    // add eight rows after the two above. `seven` stays valid because only the inner vector grows.
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string which = " (pack " + std::to_string(pack) + ")";
        seven.push_back({"4.1" + which, "basket1", {Cp(1)}});
        seven.push_back({"4.3" + which, "vehicle", {Cp(4)}});
    }
    seven.push_back({"5", "well", {Cp(2)}});
    seven.push_back({"6", "well1", {Cp(3)}, M::Truck});
    seven.push_back({"7", "basket1", {Cp(6)}});
    // Level 9 collects six eggs in the hen house, then takes the crate to the market.
    auto& nine = chains[8].zones;
    // Six different zones are needed, sought under `eggs` first and then under Checkpoints[3],
    // unless a holder is itself the zone.
    for (int egg = 1; egg <= 6; ++egg)
        nine.push_back({"5 (egg " + std::to_string(egg) + ")", "eggplant", {H::PlayerField("eggs"), Cp(3)}});
    nine.push_back({"6", "vehicle", {Cp(4), H::PlayerField("waypointlevel9")}});
    nine.push_back({"7", "well1", {Cp(5)}});
    // No earlier row of this level belongs to the truck, so its zone may also wait under the level
    // root or a marker revealed before.
    nine.push_back({"8", "basket1", {Cp(6)}, M::Truck});
    nine.push_back({"9", "finish", {Cp(7)}});
    return chains;
}
}  // namespace

const std::vector<LevelChain>& LevelChains() {
    // Built on the first call; the reference stays good until the program ends.
    static const std::vector<LevelChain> chains = BuildChains();
    return chains;
}

}  // namespace furrow
