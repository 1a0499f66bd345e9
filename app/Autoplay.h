#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "GameHost.h"
#include "MenuRoad.h"

namespace furrow {

struct CommandLine;

/// How one level's play ended.
struct LevelOutcome {
    int level = 0;
    bool completed = false;
    double gameSeconds = 0;
    /// Steps of the task list from its first text.
    int taskAdvances = 0;
    /// Coins the completion paid.
    int reward = 0;
    /// Why the bot gave up, when it did.
    std::string stopped;
};

/// The bot: plays a level of the shipped gameplay scene from its first zone to the completion
/// panel as a player would. It reads the newly revealed zones, plans a way around the solids,
/// moves the farmer or the vehicle he drives through the stick, presses the buttons a player
/// presses, sweeps the fields lane by lane and waits while the controls are hidden. The story goes
/// to `story`: task texts once typed, coins, the completion and a closing line.
class Autoplay {
public:
    /// Game seconds after which a level counts as lost.
    static constexpr double kGiveUpSeconds = 1800;

    Autoplay(GameHost& host, std::ostream& story) : host_(host), story_(story), road_(host.engine(), story) {}
    /// Jumps straight into the level (`--level N`); `byGuide`: steering only by what the on-screen
    /// guide shows (its arrow's way and its distance), never by the zones' places.
    LevelOutcome Play(int level, bool byGuide = false);
    /// Reaches the level as a player does: from the consent scene (or home from the last level's
    /// completion panel) through the main menu, the shop and the level selection; then plays it.
    LevelOutcome PlayThroughMenus(int level);
    /// From now on the real time each frame's engine step takes is appended to `sink`, in seconds
    /// (the benchmark's per-frame figures); nullptr stops it.
    void TimeFrames(std::vector<double>* sink) { frameTimes_ = sink; }

private:
    GameHost& host_;
    std::ostream& story_;
    MenuRoad road_;
    std::vector<double>* frameTimes_ = nullptr;
};

/// The closing line of a level: "level 3: completed in 95.2 s of game time, 4 task advances".
std::string ClosingLine(const LevelOutcome& outcome);

/// The levels played on foot, where the guide alone can lead the bot.
constexpr int kWalkingLevels[] = {1, 2, 3, 5, 9};

/// `furrow autoplay [--level N] [--by-guide]`, and `furrow` without a window: the levels asked for
/// on the virtual clock; all nine without --level, each reached through the menus from the consent
/// scene on, one level straight in with it. --by-guide plays each level (the walking levels
/// without --level) by the plain bot, then by the guide, and prints both game times. 0 when every
/// level played (by the guide, with --by-guide) was completed.
int RunAutoplay(const CommandLine& line, std::ostream& out);

}  // namespace furrow
