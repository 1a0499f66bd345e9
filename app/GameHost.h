#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DataDirectory.h"
#include "DirectoryLock.h"
#include "platform/AnalyticsService.h"
#include "platform/CrashReporter.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/WavFile.h"

namespace furrow {

/// What the common command-line options ask of a run.
struct HostOptions {
    /// --data-dir; unset means the default directory (none: play in memory), or a fresh
    /// temporary one for scenarios.
    std::optional<std::filesystem::path> dataDir;
    /// --content; the scenes and assets.json live here.
    std::filesystem::path contentDir;
    /// --seed
    std::optional<unsigned> seed;
    /// --offline: the engine reports no internet connection.
    bool offline = false;
    /// --feed: the house-ad feed address to use instead of the built-in one.
    std::string feedUrl;
    /// False: no web client even for the game (every transfer fails at once, as in a scenario
    /// without --feed). A recorded run keeps the network out, since its answers are not recorded.
    bool network = true;
    /// --audio-out FILE.wav: the mixed sound is written there in game time.
    std::optional<std::filesystem::path> audioOut{};
};

/// What a host runs: a scenario (a fresh temporary data directory unless one is given, a fixed
/// seed) or the game itself.
enum class HostMode { Scenario, Game };

/// The one place a run of the game is set up: data directory, preference store, analytics, crash
/// reports, the simulated ad network, registered types, assets and scene files, all installed into
/// one engine on the virtual clock (the window paces its steps). The store is saved on destruction.
class GameHost {
public:
    /// A scenario host without --data-dir works in a temporary directory removed afterwards.
    /// Throws DirectoryInUse when another running copy holds the data directory.
    GameHost(const HostOptions& options, HostMode mode);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine& engine() { return *engine_; }
    SimulatedAdNetwork& ads() { return ads_; }
    AnalyticsService& analytics() { return *analytics_; }
    PreferenceStore& prefs() { return *prefs_; }
    CrashReporter& crashes() { return crashes_; }
    /// Empty when a game run found no data directory and plays in memory.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// Whether the data directory is a fresh temporary one, removed afterwards.
    bool temporary() const { return temporary_.has_value(); }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::string& feedUrl() const { return feedUrl_; }

    /// Seconds of real time between the automatic saves of the preference store.
    static constexpr double kSaveIntervalSeconds = 10;
    static constexpr const char* kCrashFileName = "crash.json";
    /// The random seed of a scenario run without --seed.
    static constexpr unsigned kScenarioSeed = 1;

private:
    void SaveIfDue();
    void WriteAudioTo(const std::filesystem::path& file);

    std::optional<TemporaryDirectory> temporary_;
    std::optional<DirectoryLock> lock_;
    std::filesystem::path dataDir_;
    std::filesystem::path contentDir_;
    std::string feedUrl_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AnalyticsService> analytics_;
    CrashReporter crashes_;
    SimulatedAdNetwork ads_;
    /// The real web client; a scenario without --feed keeps the engine's network-less default.
    std::unique_ptr<HttpClient> http_;
    std::chrono::steady_clock::time_point lastSave_;
    std::unique_ptr<WavWriter> audioOut_;
    // Last: torn down first, while the services its components call are still installed.
    std::unique_ptr<Engine> engine_;
};

}  // namespace furrow
