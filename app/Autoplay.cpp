#include "Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "CommandLine.h"
#include "FieldLanes.h"
#include "Guide.h"
#include "GuideSteering.h"
#include "PathPlanner.h"
#include "Pilot.h"
#include "TaskLookout.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/InputState.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/VehicleController.h"
#include "platform/WalkController.h"
#include "scripts/GameManager.h"
#include "scripts/LevelManger.h"
#include "scripts/LevelManges.h"
#include "scripts/leveldata.h"

namespace furrow {
namespace {

/// Seconds with nothing new before the bot turns to zones revealed earlier (a field to sweep
/// after its station, the rest of a pair): longer than any follow-up of the task scripts.
constexpr double kQuietSeconds = 12;
/// A mover moved further than this in one frame was put somewhere (back at the start, out of a
/// vehicle): its way is planned again.
constexpr float kJumpMetres = 2;
/// Frames with nobody to move and nothing new before a button still up is pressed again.
constexpr long long kStalledFrames = 120;

/// One level's play, frame by frame.
class LevelRun {
public:
    LevelRun(Engine& engine, int level, std::ostream& story, std::vector<double>* frameTimes, bool byGuide)
        : engine_(engine), level_(level), story_(story), frameTimes_(frameTimes), byGuide_(byGuide) {}

    LevelOutcome Run() {
        LevelOutcome outcome;
        outcome.level = level_;
        const double start = engine_.time().time;
        const long long quietFrames = static_cast<long long>(kQuietSeconds * 60);
        while (engine_.time().time - start < Autoplay::kGiveUpSeconds) {
            if (byGuide_) guide_.Mark(engine_);
            else lookout_.Observe(engine_);
            Tell();
            if (Completed()) {
                outcome.completed = true;
                outcome.reward = coins_ - coinsBefore_;
                story_ << "Level " << level_ << " completed: +" << outcome.reward << " coins\n";
                break;
            }
            if (byGuide_) ActByGuide();
            else Act(quietFrames);
            coinsBefore_ = coins_;
            Frame();
        }
        Pilot::Release(engine_.input());
        outcome.gameSeconds = engine_.time().time - start;
        if (leveldata* tasks = leveldata::instance) outcome.taskAdvances = tasks->CurrentTaskIndex();
        if (!outcome.completed) outcome.stopped = Stuck();
        return outcome;
    }

private:
    void Frame() {
        if (!frameTimes_) return engine_.Frame();
        const auto start = std::chrono::steady_clock::now();
        engine_.Frame();
        frameTimes_->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // A missing lifecycle object or panel counts as not completed, as does a panel hidden by one
    // of its parents.
    bool Completed() const {
        LevelManger* lifecycle = LevelManger::instance;
        GameObject* panel = lifecycle ? lifecycle->completePanel.get() : nullptr;
        return panel && panel->activeInHierarchy();
    }

    /// The story so far: the task text once typed, the balance when it changed.
    void Tell() {
        if (leveldata* tasks = leveldata::instance) {
            int index = tasks->CurrentTaskIndex();
            // A text is told once for each index and only when typing has ended. An index past the
            // end of the messages is passed over.
            if (index != toldTask_ && !tasks->IsTyping() && index < static_cast<int>(tasks->taskMessages.size())) {
                story_ << "  task: " << tasks->taskMessages[static_cast<std::size_t>(index)] << "\n";
                toldTask_ = index;
            }
        }
        if (GameManager* game = GameManager::instance) {
            coins_ = game->TargetCoins();
            if (coins_ != toldCoins_) {
                story_ << "  coins: " << coins_ << "\n";
                toldCoins_ = coins_;
            }
        }
    }

    /// Presses the button a player would press now, if any.
    bool PressButton(const Mover& mover) {
        // A notice whose close button leaves it up is pressed again while nothing can move.
        const bool stalled = !mover && lookout_.quietFor() > kStalledFrames;
        Button* button = lookout_.ButtonToPress(stalled);
        if (!button) return false;
        Pilot::Release(engine_.input());
        lookout_.Pressed(*button);
        if (button->Press()) story_ << "  pressed " << button->gameObject().name << "\n";
        return true;
    }

    /// Steers only by the guide's arrow and distance, as they would show on the screen.
    void ActByGuide() {
        InputState& input = engine_.input();
        Mover mover = lookout_.CurrentMover();
        if (PressButton(mover)) return;
        const std::optional<desktop::GuideMark> mark = guide_.Mark(engine_);
        const Camera* camera = Camera::MainOf(engine_);
        if (!mark || !camera) {
            Pilot::Release(input);
            steering_.Reset();
            return;
        }
        const DrawnCamera view{camera, camera->transform().position(), camera->transform().rotation(),
                               camera->fieldOfView};
        const Vector2 screen{static_cast<float>(engine_.screen().width), static_cast<float>(engine_.screen().height)};
        const Vector2 stick = steering_.Steer(desktop::GuideSight::Of(view, screen, *mark), engine_.time().time);
        input.SetAxis("Horizontal", stick.x);
        input.SetAxis("Vertical", stick.y);
    }

    void Act(long long quietFrames) {
        InputState& input = engine_.input();
        Mover mover = lookout_.CurrentMover();
        if (PressButton(mover)) return;
        if (!mover || !mover.controlsUp) {
            Pilot::Release(input);
            target_ = nullptr;
            return;
        }
        if (mover.object != lastMover_ ||
            Vector3::Distance(mover.object->transform().position(), lastPosition_) > kJumpMetres)
            target_ = nullptr;
        lastMover_ = mover.object;
        lastPosition_ = mover.object->transform().position();

        std::vector<Zone> targets = lookout_.Targets(mover, lookout_.quietFor() > quietFrames);
        bool touched = false;
        // Field items go when the tool meets them, whatever else of the mover brushes them.
        for (const Zone& z : targets)
            if (!z.fieldItem && TaskLookout::Touches(mover, *z.collider)) {
                lookout_.Met(*z.collider);
                touched = true;
            }
        if (touched || targets.empty()) {
            Pilot::Release(input);
            target_ = nullptr;
            return;
        }
        const double now = engine_.time().time;
        const bool sweep = mover.vehicle && targets.size() > 1 && lookout_.Sweeper(mover) &&
                           targets.front().fieldItem;
        if (sweep) {
            if (!sweeping_ || !pilot_.following()) {
                pilot_.Follow(FieldLanes(mover, *lookout_.Sweeper(mover), targets), now);
                sweeping_ = true;
                target_ = nullptr;
            }
        } else {
            sweeping_ = false;
            Collider* nearest = TaskLookout::Nearest(mover, targets);
            if (nearest != target_) {
                target_ = nearest;
                PlanTo(mover, targets, *nearest, now);
            }
        }
        Pilot::Status status = mover.vehicle ? pilot_.SteerVehicle(input, *mover.vehicle, now)
                                             : pilot_.SteerWalker(input, mover.object->transform(),
                                                                  mover.walker->view.get(), now);
        if (sweep) return;
        if (status == Pilot::Status::Stuck && !mover.vehicle) PlanTo(mover, targets, *target_, now);
        // At the planned point but not yet in the zone: straight for its middle.
        if (status == Pilot::Status::Arrived || status == Pilot::Status::Idle) {
            Collider::Bounds b = target_->WorldBounds();
            Vector3 centre = (b.min + b.max) * 0.5f;
            centre.y = mover.object->transform().position().y;
            pilot_.Follow({centre}, now);
        }
    }

    void PlanTo(const Mover& mover, const std::vector<Zone>& targets, Collider& zone, double now) {
        PlanRequest request = lookout_.RequestInto(mover, targets, zone, mover.vehicle ? 0.3f : 0.05f);
        const Collider::Bounds b = zone.WorldBounds();
        const GroundBox body = TaskLookout::Footprint(mover);
        // A vehicle lines up with a stop along its long side first and drives straight in, so it
        // stands square to the stop and clear of what is laid out round it.
        std::optional<Vector3> lineUp;
        if (mover.vehicle) {
            const bool alongX = b.max.x - b.min.x > b.max.z - b.min.z;
            const Vector3 centre = (b.min + b.max) * 0.5f;
            const float reach = (alongX ? b.max.x - b.min.x : b.max.z - b.min.z) / 2 +
                                std::max(body.maxX - body.minX, body.maxZ - body.minZ) + 2;
            const float side = (alongX ? request.from.x - centre.x : request.from.z - centre.z) >= 0 ? 1.0f : -1.0f;
            Vector3 at = centre + (alongX ? Vector3{side * reach, 0, 0} : Vector3{0, 0, side * reach});
            at.y = request.from.y;
            PlanRequest first = request;
            first.goal = GroundBox{at.x, at.z, at.x, at.z}.Grown(1);
            if (!planner_.Plan(first).empty()) {
                lineUp = at;
                request = first;
            }
        }
        std::vector<Vector3> path = planner_.Plan(request);
        if (lineUp && !path.empty()) {
            Vector3 centre = (b.min + b.max) * 0.5f;
            centre.y = request.from.y;
            path.push_back(centre);
            pilot_.Follow(std::move(path), now);
            return;
        }
        if (path.empty()) {
            // Nothing found around the solids: a goal they cover is still met at its edge.
            request.goal = request.goal.Grown(request.clearance + 0.3f);
            path = planner_.Plan(request);
        }
        if (path.empty()) path = {request.goal.Centre() + Vector3{0, request.from.y, 0}};
        pilot_.Follow(std::move(path), now);
    }

    // Looks at the state the level was left in, from the broadest cause to the narrowest. Zones
    // revealed earlier are included, so the third answer means that none of them remains either.
    std::string Stuck() const {
        Mover mover = lookout_.CurrentMover();
        if (!mover) return "nobody to move and nothing to press";
        if (!mover.controlsUp) return "the controls stay hidden";
        if (lookout_.Targets(mover, true).empty()) return "no zone left to enter";
        return "a zone could not be reached";
    }

    Engine& engine_;
    int level_;
    std::ostream& story_;
    Guide guide_;
    TaskLookout& lookout_ = guide_.lookout();
    GuideSteering steering_;
    Pilot pilot_;
    PathPlanner planner_;
    Collider* target_ = nullptr;
    bool sweeping_ = false;
    GameObject* lastMover_ = nullptr;
    Vector3 lastPosition_;
    int toldTask_ = -1;
    int toldCoins_ = -1;
    int coins_ = 0;
    int coinsBefore_ = 0;
    std::vector<double>* frameTimes_;
    bool byGuide_;
};

}  // namespace

// The reason appears only for a level not completed, as in "level 3: not completed (no zone left
// to enter) after 1800.0 s of game time, 2 task advances".
std::string ClosingLine(const LevelOutcome& o) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", o.gameSeconds);
    std::string line = "level " + std::to_string(o.level) + ": ";
    line += o.completed ? "completed in " : "not completed (" + o.stopped + ") after ";
    line += std::string(seconds) + " s of game time, " + std::to_string(o.taskAdvances) + " task advances";
    return line;
}

LevelOutcome Autoplay::Play(int level, bool byGuide) {
    Engine& engine = host_.engine();
    LevelManges::Levelnumber = level;
    story_ << "Level " << level << "\n";
    if (!engine.LoadSceneNow("GamePlay")) {
        LevelOutcome outcome;
        outcome.level = level;
        outcome.stopped = "the gameplay scene did not load";
        return outcome;
    }
    return LevelRun(engine, level, story_, frameTimes_, byGuide).Run();
}

LevelOutcome Autoplay::PlayThroughMenus(int level) {
    story_ << "Level " << level << ", through the menus\n";
    if (!road_.ToLevel(level)) {
        LevelOutcome outcome;
        outcome.level = level;
        outcome.stopped = road_.stopped;
        return outcome;
    }
    return LevelRun(host_.engine(), level, story_, frameTimes_, false).Run();
}

int RunAutoplay(const CommandLine& line, std::ostream& out) {
    std::vector<int> levels;
    if (line.level) levels.push_back(*line.level);
    else if (line.byGuide) levels = {std::begin(kWalkingLevels), std::end(kWalkingLevels)};
    else
        for (int i = 1; i <= kLevels; ++i) levels.push_back(i);
    GameHost host(line.host, HostMode::Scenario);
    Autoplay bot(host, out);
    int completed = 0;
    for (int level : levels) {
        if (line.byGuide) {
            const LevelOutcome plain = bot.Play(level);
            const LevelOutcome guided = bot.Play(level, true);
            out << ClosingLine(plain) << "\n" << "by the guide, " << ClosingLine(guided) << "\n";
            char line[96];
            std::snprintf(line, sizeof line, "level %d: %.1f s by the guide, %.1f s by the plain bot\n", level,
                          guided.gameSeconds, plain.gameSeconds);
            out << line;
            completed += guided.completed;
            continue;
        }
        LevelOutcome outcome = line.level ? bot.Play(level) : bot.PlayThroughMenus(level);
        out << ClosingLine(outcome) << "\n";
        completed += outcome.completed;
    }
    if (levels.size() > 1) out << completed << " of " << levels.size() << " levels completed\n";
    return completed == static_cast<int>(levels.size()) ? 0 : 1;
}

}  // namespace furrow
