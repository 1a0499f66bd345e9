#pragma once

// Plays a walking level through the window as a person at the keyboard does: the bot's lookout
// and planner say where to go and which button to press, and the answer goes into SDL's queue as
// arrow keys held (eight directions, nothing finer) and Space for the pick-up button, or a click
// on any other button. Recordings made this way hold only what a player's window can send.

#include <cmath>
#include <numbers>
#include <set>

#include <SDL.h>

#include "PathPlanner.h"
#include "Pilot.h"
#include "SdlEvents.h"
#include "TaskLookout.h"
#include "desktop/Window.h"
#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/Time.h"
#include "platform/WalkController.h"
#include "scripts/LevelManger.h"

namespace furrow {

class KeyboardPlayer {
public:
    KeyboardPlayer(Engine& engine, desktop::Window& window) : engine_(engine), window_(window) {}

    bool LevelCompleted() const {
        LevelManger* lifecycle = LevelManger::instance;
        GameObject* panel = lifecycle ? lifecycle->completePanel.get() : nullptr;
        return panel && panel->activeInHierarchy();
    }

    /// Looks at the game and queues this step's keys and clicks.
    void Act() {
        if (pickUpHeld_) {
            Key(SDLK_SPACE, false);
            pickUpHeld_ = false;
        }
        lookout_.Observe(engine_);
        Mover mover = lookout_.CurrentMover();
        if (Button* button = lookout_.ButtonToPress(!mover && lookout_.quietFor() > kStalledFrames)) {
            lookout_.Pressed(*button);
            Hold({});
            Press(*button);
            return;
        }
        if (!mover || !mover.controlsUp || mover.vehicle) {
            Hold({});
            target_ = nullptr;
            return;
        }
        std::vector<Zone> targets = lookout_.Targets(mover, lookout_.quietFor() > kQuietFrames);
        bool touched = false;
        for (const Zone& z : targets)
            if (TaskLookout::Touches(mover, *z.collider)) {
                lookout_.Met(*z.collider);
                touched = true;
            }
        if (touched || targets.empty()) {
            Hold({});
            target_ = nullptr;
            return;
        }
        Steer(mover, targets);
    }

    /// One game step as the window plays it: its events, then the step, heard by its recorder.
    void Step() {
        window_.HandleEvents();
        engine_.Frame();
        if (desktop::InputRecorder* recorder = window_.feed().recorder()) recorder->Step();
    }

private:
    static constexpr long long kStalledFrames = 120;
    static constexpr long long kQuietFrames = 12 * 60;

    void Steer(const Mover& mover, const std::vector<Zone>& targets) {
        const double now = engine_.time().time;
        Collider* nearest = TaskLookout::Nearest(mover, targets);
        if (nearest != target_) {
            target_ = nearest;
            Plan(mover, targets, *nearest, now);
        }
        InputState stick;
        Pilot::Status status = pilot_.SteerWalker(stick, mover.object->transform(), mover.walker->view.get(), now);
        if (status == Pilot::Status::Stuck) Plan(mover, targets, *target_, now);
        if (status == Pilot::Status::Arrived || status == Pilot::Status::Idle) {
            Collider::Bounds b = target_->WorldBounds();
            Vector3 centre = (b.min + b.max) * 0.5f;
            centre.y = mover.object->transform().position().y;
            pilot_.Follow({centre}, now);
        }
        stick.Snapshot();
        Hold(ArrowsFor(stick.Axis("Horizontal"), stick.Axis("Vertical")));
    }

    void Plan(const Mover& mover, const std::vector<Zone>& targets, Collider& zone, double now) {
        PlanRequest request = lookout_.RequestInto(mover, targets, zone, 0.05f);
        std::vector<Vector3> path = planner_.Plan(request);
        if (path.empty()) path = {request.goal.Centre() + Vector3{0, request.from.y, 0}};
        pilot_.Follow(std::move(path), now);
    }

    // The stick's direction, rounded to the nearest of the eight the arrow keys give.
    static std::set<SDL_Keycode> ArrowsFor(float h, float v) {
        if (std::hypot(h, v) < 0.2f) return {};
        const double eighth = std::numbers::pi / 4;
        double octant = std::round(std::atan2(v, h) / eighth) * eighth;
        long x = std::lround(std::cos(octant)), y = std::lround(std::sin(octant));
        std::set<SDL_Keycode> keys;
        if (x > 0) keys.insert(SDLK_RIGHT);
        if (x < 0) keys.insert(SDLK_LEFT);
        if (y > 0) keys.insert(SDLK_UP);
        if (y < 0) keys.insert(SDLK_DOWN);
        return keys;
    }

    void Hold(const std::set<SDL_Keycode>& keys) {
        for (SDL_Keycode k : held_)
            if (!keys.contains(k)) Key(k, false);
        for (SDL_Keycode k : keys)
            if (!held_.contains(k)) Key(k, true);
        held_ = keys;
    }

    void Press(const Button& button) {
        if (button.gameObject().Path() == "/GamePlay/Hud/ItemPickButton") {
            Key(SDLK_SPACE, true);
            pickUpHeld_ = true;
            return;
        }
        for (const DrawnCanvas& canvas : DrawList::Of(engine_).canvases)
            for (const DrawnWidget& w : canvas.widgets)
                if (w.widget == &button) {
                    Vector2 at{w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2};
                    Mouse(SDL_MOUSEBUTTONDOWN, at);
                    Mouse(SDL_MOUSEBUTTONUP, at);
                    return;
                }
    }

    void Key(SDL_Keycode key, bool down) { windowtest::PushKey(window_, key, down); }
    void Mouse(Uint32 type, Vector2 at) { windowtest::PushMouse(window_, type, at); }

    Engine& engine_;
    desktop::Window& window_;
    TaskLookout lookout_;
    Pilot pilot_;
    PathPlanner planner_;
    Collider* target_ = nullptr;
    std::set<SDL_Keycode> held_;
    bool pickUpHeld_ = false;
};

}  // namespace furrow
