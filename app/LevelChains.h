#pragma once
#include <string>
#include <vector>

namespace furrow {

/// Where a chain's zone waits until a step reveals it: the level root (the zones open from the
/// start), a checkpoint marker of the level's task list, a child of one, or an object of the
/// farmer's task script (`checkpoint5th`, `eggs`, ...).
struct ZoneHolder {
    int checkpoint = -1;  ///< -1: the level root or a farmer's field
    int child = -1;       ///< a child of that marker, or -1 for the marker itself
    const char* playerField = nullptr;

    static ZoneHolder LevelRoot() { return {}; }
    static ZoneHolder Checkpoint(int i) { return {i, -1, nullptr}; }
    static ZoneHolder CheckpointChild(int i, int k) { return {i, k, nullptr}; }
    static ZoneHolder PlayerField(const char* field) { return {-1, -1, field}; }
};

/// Who meets a zone: the farmer on foot, or a vehicle's task script while the farmer drives.
enum class ZoneMeeter { Farmer, Truck, Tractor, Harvester, PloughChooser };

/// One zone a level's chain needs, in the order the step counters allow.
struct ChainZone {
    std::string step;  ///< the step of the level's chain, "4.1 (pack 2)"
    const char* tag;
    std::vector<ZoneHolder> holders;  ///< revealed together: the zone may sit under any of them
    ZoneMeeter meeter = ZoneMeeter::Farmer;
};

/// What one level's chain asks of the scene.
struct LevelChain {
    int level;
    int taskAdvances;  ///< calls of NextTask in a full play
    std::vector<ChainZone> zones;
    /// The highest checkpoint index the level's steps reveal.
    int LastCheckpoint() const;
};

/// The nine levels' chains, level 1 first.
const std::vector<LevelChain>& LevelChains();

}  // namespace furrow
