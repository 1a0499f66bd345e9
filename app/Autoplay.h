#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "GameHost.h"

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

    Autoplay(GameHost& host, std::ostream& story) : host_(host), story_(story) {}
    LevelOutcome Play(int level);

private:
    GameHost& host_;
    std::ostream& story_;
};

/// The closing line of a level: "level 3: completed in 95.2 s of game time, 4 task advances".
std::string ClosingLine(const LevelOutcome& outcome);

/// `furrow autoplay [--level N]`, and `furrow` without a window: the levels asked for (all nine
/// without --level) on the virtual clock. 0 when every level played was completed.
int RunAutoplay(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace furrow
