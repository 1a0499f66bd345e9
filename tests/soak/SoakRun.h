#pragma once
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Memory.h"
#include "RandomPlayer.h"

namespace furrow::soak {

struct SoakOptions {
    long long frames = 100000;
    unsigned seed = 0;
    /// Echo the game's log lines to stderr as they are written.
    bool echo = false;
};

/// Frames in one round through the scenes: the consent scene, then the main menu and each of the
/// nine levels in turn.
constexpr long long kFramesPerCycle = 25000;
/// How far memory may grow from the end of the first round to the end of the run: the larger of
/// these. See docs/soak.md for why.
constexpr double kToleranceMiB = 4;
constexpr double kToleranceFraction = 0.10;

/// What a soak saw.
struct SoakReport {
    long long frames = 0;
    int cycles = 0;
    double seconds = 0;
    std::set<std::string> scenes;
    std::set<int> levels;
    int quits = 0;
    int guided = 0, guidedCompleted = 0;
    PlayerCounts input;
    long long logLines = 0;
    MemoryReading afterFirstLevel, afterFirstCycle, atEnd;
    /// Error lines: programmer errors fail the soak (the first few are kept); the others are
    /// counted by subsystem.
    long long programmerErrors = 0;
    std::vector<std::string> firstProgrammerErrors;
    std::map<std::string, int> otherErrors;
};

/// Whether the engine writes this error line for a fault in code (an exception out of a callback
/// that is no scene's missing reference), not for bad content or a failing disk.
bool IsProgrammerError(const std::string& text);

/// The growth that fails the soak, given the reading after the first round.
double AllowedGrowthMiB(double afterFirstCycleMiB);

/// Runs the soak headless on the virtual clock through the game's own host; progress and the
/// report go to `out`.
SoakReport RunSoak(const SoakOptions& options, std::ostream& out);

/// The report's closing lines; true when the soak passed.
bool Judge(const SoakReport& report, std::ostream& out);

}  // namespace furrow::soak
