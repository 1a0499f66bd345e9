#include "SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

#include "Autoplay.h"
#include "GameHost.h"
#include "RandomPlayer.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/DrawList.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scripts/LevelManges.h"

namespace furrow::soak {
namespace {

/// One stop of a round: a scene, and for the gameplay scene the level it plays.
struct Stop {
    std::string scene;
    int level = 0;
};

std::vector<Stop> Round() {
    std::vector<Stop> stops{{"Consent", 0}};
    for (int level = 1; level <= 9; ++level) {
        stops.push_back({"MainMenu", 0});
        stops.push_back({"GamePlay", level});
    }
    return stops;
}

std::string Describe(const MemoryReading& m) {
    char line[128];
    std::snprintf(line, sizeof line, "resident %.1f MiB, peak %.1f MiB, heap in use %.2f MiB", m.residentMiB,
                  m.peakMiB, m.heapMiB);
    return line;
}

/// The subsystem prefix of a log line ("[scene]"), or the whole line when it has none.
std::string KindOf(const std::string& text) {
    if (text.starts_with('[')) {
        std::size_t end = text.find(']');
        if (end != std::string::npos) return text.substr(0, end + 1);
    }
    return text;
}

class Soak {
public:
    Soak(const SoakOptions& options, std::ostream& out)
        : options_(options),
          out_(out),
          host_(HostOptions{{}, FURROW_CONTENT_DIR, options.seed, false, {}}, HostMode::Scenario),
          random_(options.seed),
          player_(host_, random_) {}

    SoakReport Run() {
        Engine& engine = host_.engine();
        const long long perRound = static_cast<long long>(round_.size());
        report_.cycles = static_cast<int>(std::max<long long>(1, options_.frames / kFramesPerCycle));
        // One frame is kept for the closing visit to the consent scene.
        const long long frames = std::max(options_.frames - 1, perRound * report_.cycles);
        auto start = std::chrono::steady_clock::now();
        firstFrame_ = engine.time().frameCount;
        engine.LoadSceneNow(engine.buildList().front());
        for (int r = 0; r < report_.cycles; ++r) {
            // Each round takes its share of what is left; each stop, its share of the round's rest.
            const long long roundEnd = FramesRun() + (frames - FramesRun()) / (report_.cycles - r);
            for (long long i = 0; i < perRound; ++i) {
                const Stop& stop = round_[static_cast<std::size_t>(i)];
                const long long length = std::max(1LL, (roundEnd - FramesRun()) / (perRound - i));
                Visit(stop, length, stop.level == GuidedLevel(r));
                if (stop.level == 1 && r == 0) {
                    report_.afterFirstLevel = ReadMemory();
                    out_ << "after the first level: " << Describe(report_.afterFirstLevel) << "\n";
                }
            }
        }
        // Back at the start, where every round began, for a reading comparable with theirs.
        Visit(round_.front(), 1, false);
        report_.frames = FramesRun();
        report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report_.afterFirstCycle = quiet_.size() > 1 ? quiet_[1] : quiet_.back();
        report_.atEnd = quiet_.back();
        report_.input = player_.counts();
        return report_;
    }

private:
    /// The level of round r that the bot plays through before the random player takes over.
    static int GuidedLevel(int r) { return r % 9 + 1; }

    long long FramesRun() { return host_.engine().time().frameCount - firstFrame_; }

    /// Goes to the stop's scene as the game's own loads do (the time scale back to 1, the level
    /// number set first) and plays random input there, wherever it leads, until the stop's
    /// frames are run. A guided stop first has the bot play its level to the completion panel,
    /// so that the random player also meets what comes after a level: rewards, the next level,
    /// coins to spend.
    void Visit(const Stop& stop, long long length, bool guided) {
        Engine& engine = host_.engine();
        const long long end = FramesRun() + length;
        player_.LetGo();
        ToTheGame();
        Time::SetTimeScale(1);
        if (guided) Guide(stop.level);
        else {
            if (stop.level) LevelManges::Levelnumber = stop.level;
            engine.LoadScene(stop.scene);
        }
        // The player waits out the frame that brings the stop's scene in.
        bool loading = !guided;
        do {
            if (engine.application().quitRequested) {
                // The player quit: the game starts again at the consent scene.
                engine.application().quitRequested = false;
                ++report_.quits;
                player_.LetGo();
                engine.LoadScene(engine.buildList().front());
            }
            if (!loading) player_.BeforeFrame();
            engine.Frame();
            // The window lists what to draw after every step.
            (void)DrawList::Of(engine);
            Note();
            if (loading && stop.scene == round_.front().scene) QuietReading();
            loading = false;
        } while (FramesRun() < end);
        ReadLog();
    }

    void Guide(int level) {
        std::ostringstream story;
        LevelOutcome outcome = Autoplay(host_, story).Play(level);
        Note();
        if (outcome.completed) out_ << "guided " << ClosingLine(outcome) << "\n";
        else out_ << "guided level " << level << ": not completed, " << outcome.stopped << "\n";
        ++report_.guided;
        if (outcome.completed) ++report_.guidedCompleted;
    }

    /// No scene changes under a full-screen ad: the player closes it first, as he would have to.
    void ToTheGame() {
        constexpr int kFramesToClose = 10;
        for (int i = 0; i < kFramesToClose && host_.ads().ShownAd(); ++i) {
            host_.ads().CloseShownAd();
            host_.engine().Frame();
            Note();
        }
    }

    void Note() {
        Scene& scene = host_.engine().activeScene();
        if (&scene != lastScene_) {
            lastScene_ = &scene;
            report_.scenes.insert(scene.name());
        }
        if (scene.name() == "GamePlay") report_.levels.insert(LevelManges::Levelnumber);
    }

    /// The lines written since the last read: the capture keeps only the latest, so a stop that
    /// wrote more than it keeps is read in part (and says so).
    void ReadLog() {
        std::vector<LogLine> lines = Debug::Captured();
        const std::uint64_t written = Debug::LinesWritten();
        const std::uint64_t fresh = written - logRead_;
        if (fresh > lines.size()) out_ << "note: " << fresh - lines.size() << " log lines dropped before they were read\n";
        for (std::size_t i = lines.size() - std::min<std::uint64_t>(fresh, lines.size()); i < lines.size(); ++i) {
            if (lines[i].level != LogLevel::Error) continue;
            if (IsProgrammerError(lines[i].text)) {
                if (report_.programmerErrors++ < 20) {
                    out_ << "programmer error: " << lines[i].text << "\n";
                    report_.firstProgrammerErrors.push_back(lines[i].text);
                }
            } else {
                int& seen = report_.otherErrors[KindOf(lines[i].text)];
                if (seen++ == 0) out_ << "error: " << lines[i].text << "\n";
            }
        }
        logRead_ = written;
        report_.logLines = static_cast<long long>(written - logStart_);
    }

    /// Memory just after the consent scene came in at the start of a round (and once more at
    /// the end): the game at its smallest, the same each time, with the last round's scenes gone.
    void QuietReading() {
        quiet_.push_back(ReadMemory());
        const std::size_t n = quiet_.size();
        out_ << (n == 1 ? std::string("start") : "after round " + std::to_string(n - 1)) << " (" << FramesRun()
             << " frames): " << Describe(quiet_.back()) << "\n";
    }

    SoakOptions options_;
    std::ostream& out_;
    GameHost host_;
    std::mt19937 random_;
    RandomPlayer player_;
    SoakReport report_;
    const std::vector<Stop> round_ = Round();
    std::vector<MemoryReading> quiet_;
    const Scene* lastScene_ = nullptr;
    std::uint64_t logStart_ = Debug::LinesWritten();
    std::uint64_t logRead_ = logStart_;
    long long firstFrame_ = 0;
};

}  // namespace

bool IsProgrammerError(const std::string& text) {
    return text.starts_with("[engine] ") || text.find("handler failed") != std::string::npos ||
           text.find("OnComplete failed") != std::string::npos || text.find("callback failed") != std::string::npos;
}

double AllowedGrowthMiB(double afterFirstCycleMiB) {
    return std::max(kToleranceMiB, afterFirstCycleMiB * kToleranceFraction);
}

SoakReport RunSoak(const SoakOptions& options, std::ostream& out) {
    Debug::SetEcho(options.echo);
    Soak soak(options, out);
    return soak.Run();
}

bool Judge(const SoakReport& r, std::ostream& out) {
    bool passed = true;
    out << "frames: " << r.frames << " in " << r.seconds << " s (" << static_cast<long long>(r.frames / std::max(r.seconds, 1e-9))
        << " frames a second), " << r.cycles << " rounds, " << r.quits << " quits, " << r.guidedCompleted << " of "
        << r.guided << " guided levels completed\n";
    out << "input: " << r.input.presses << " presses, " << r.input.drags << " slider drags, " << r.input.typed
        << " text edits, " << r.input.keys << " key taps, " << r.input.adsClosed << " ads closed, "
        << r.input.focusLost << " focus losses; " << r.logLines << " log lines\n";
    out << "scenes:";
    for (const std::string& s : r.scenes) out << " " << s;
    out << "\nlevels:";
    for (int l : r.levels) out << " " << l;
    out << "\nafter the first level: " << Describe(r.afterFirstLevel) << "\n";
    out << "after the first round: " << Describe(r.afterFirstCycle) << "\n";
    out << "at the end:            " << Describe(r.atEnd) << "\n";
    for (const auto& [kind, count] : r.otherErrors) out << "error lines " << kind << ": " << count << "\n";
    if (r.programmerErrors) {
        out << "FAIL: " << r.programmerErrors << " programmer error(s), the first:\n";
        for (const std::string& e : r.firstProgrammerErrors) out << "  " << e << "\n";
        passed = false;
    }
    if (r.cycles < 2) {
        out << "memory growth not judged: one round only\n";
        return passed;
    }
    auto judge = [&](const char* what, double first, double end, bool judged) {
        double allowed = AllowedGrowthMiB(first), grown = end - first;
        char line[160];
        std::snprintf(line, sizeof line, "%s grew %+.2f MiB after the first round (allowed %.2f MiB)%s\n", what, grown,
                      allowed, judged ? "" : ", not judged");
        out << line;
        if (judged && grown > allowed) {
            out << "FAIL: " << what << " grows\n";
            passed = false;
        }
    };
    judge("heap in use", r.afterFirstCycle.heapMiB, r.atEnd.heapMiB, true);
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks wait in the sanitizer's quarantine, which fills over the run: resident size
    // says nothing here, the heap count does.
    judge("resident size", r.afterFirstCycle.residentMiB, r.atEnd.residentMiB, false);
#else
    judge("resident size", r.afterFirstCycle.residentMiB, r.atEnd.residentMiB, true);
#endif
    return passed;
}

}  // namespace furrow::soak
