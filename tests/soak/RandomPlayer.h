#pragma once
#include <random>
#include <set>
#include <vector>

#include "platform/KeyCode.h"

namespace furrow {
class Component;
class GameHost;
}  // namespace furrow

namespace furrow::soak {

/// What the random player did, for the report.
struct PlayerCounts {
    long long presses = 0;      // buttons and toggles pressed
    long long drags = 0;        // sliders moved
    long long typed = 0;        // edits of text fields
    long long keys = 0;         // Space, E and Escape taps
    long long adsClosed = 0;    // full-screen ads closed by hand
    long long focusLost = 0;    // times the window lost focus
};

/// A player with no plan: before each frame it may move the stick (held walking keys or an
/// analogue push), tap the keys that stand for buttons, and click, drag or type into one of the
/// widgets a player could reach now, as the window would hand them over.
class RandomPlayer {
public:
    RandomPlayer(GameHost& host, std::mt19937& random) : host_(host), random_(random) {}

    void BeforeFrame();
    /// Lets go of every key and the stick (a scene load, a quit).
    void LetGo();

    const PlayerCounts& counts() const { return counts_; }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    void MoveStick();
    void TapKey();
    void UseWidget();
    void Edit(Component& widget);
    /// The widgets of the engine's walk, re-read only when the walk changes.
    const std::vector<Component*>& Widgets();

    GameHost& host_;
    std::mt19937& random_;
    PlayerCounts counts_;
    std::set<KeyCode> walking_;
    KeyCode tapped_ = KeyCode::None;
    int tapFrames_ = 0;
    std::vector<Component*> widgets_;
    unsigned long long widgetsAt_ = ~0ull;
};

}  // namespace furrow::soak
