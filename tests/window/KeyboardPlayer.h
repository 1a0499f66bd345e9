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
#include "TaskLookout.h"
#include "desktop/Window.h"
#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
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
        Collider* nearest = Nearest(mover, targets);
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

    static Collider* Nearest(const Mover& mover, const std::vector<Zone>& targets) {
        const Vector3 here = mover.object->transform().position();
        Collider* best = nullptr;
        float bestDistance = INFINITY;
        for (const Zone& z : targets) {
            Vector3 to = (z.bounds.min + z.bounds.max) * 0.5f - here;
            to.y = 0;
            if (to.magnitude() < bestDistance) {
                bestDistance = to.magnitude();
                best = z.collider;
            }
        }
        return best;
    }

    void Plan(const Mover& mover, const std::vector<Zone>& targets, Collider& zone, double now) {
        PlanRequest request;
        request.from = mover.object->transform().position();
        Collider::Bounds b = zone.WorldBounds();
        request.goal = {b.min.x, b.min.z, b.max.x, b.max.z};
        lookout_.Surroundings(mover, targets, request.solids, request.avoid);
        GroundBox body = TaskLookout::Footprint(mover);
        request.clearance = std::min(body.maxX - body.minX, body.maxZ - body.minZ) / 2 + 0.05f;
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

    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window_.sdl());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    void Mouse(Uint32 type, Vector2 at) {
        int x = 0, y = 0;
        window_.ToWindow(at, x, y);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window_.sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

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
