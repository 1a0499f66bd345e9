#include "GameHost.h"

#include <random>
#include <system_error>

#include "CrossPromotion/Scripts/CPBannerAd.h"
#include "platform/Application.h"
#include "platform/CurlHttpClient.h"
#include "platform/Debug.h"
#include "platform/Mixer.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManges.h"

namespace furrow {
GameHost::GameHost(const HostOptions& options, HostMode mode)
    : contentDir_(options.contentDir), feedUrl_(options.feedUrl) {
    const bool scenario = mode == HostMode::Scenario;
    if (options.dataDir) dataDir_ = *options.dataDir;
    else if (scenario) dataDir_ = temporary_.emplace().path();
    else if (auto home = DefaultDataDirectory()) dataDir_ = *home;
    else
        Debug::LogWarning(
            "[data] neither XDG_DATA_HOME nor HOME is an absolute directory; playing in memory, "
            "nothing will be saved (give --data-dir DIR)");

    if (dataDir_.empty()) {
        prefs_ = std::make_unique<PreferenceStore>();
    } else {
        std::error_code ignored;
        std::filesystem::create_directories(dataDir_, ignored);
        lock_.emplace(dataDir_);
        prefs_ = std::make_unique<PreferenceStore>(dataDir_);
        crashes_.Install(dataDir_ / kCrashFileName);
    }
    // An empty directory keeps the events in memory.
    analytics_ = std::make_unique<AnalyticsService>(dataDir_);
    RegisterGameTypesOnce();

    engine_ = std::make_unique<Engine>();
    engine_->services().Install(prefs_.get());
    engine_->services().Install(&ads_, analytics_.get(), &crashes_);
    // Process-wide game state starts over for every run, as on a fresh launch.
    LevelManges::Levelnumber = 1;
    CPBannerAd::ClearReservations();
    engine_->application().feedUrl = feedUrl_;
    // A scenario reaches the network only for the feed it names, so scripts never call out.
    if (options.network && (!scenario || !feedUrl_.empty())) {
        http_ = std::make_unique<CurlHttpClient>();
        engine_->services().Install(http_.get());
    }
    if (options.offline) engine_->application().reachability = NetworkReachability::NotReachable;
    // Scenarios repeat exactly; a played game differs from run to run unless seeded.
    engine_->random().generator.seed(options.seed ? *options.seed : scenario ? kScenarioSeed : std::random_device{}());
    std::filesystem::path assets = contentDir_ / "assets.json";
    if (std::filesystem::exists(assets)) engine_->assets().Load(assets.string());

    engine_->SetSceneSource(SceneLoader::FromDirectory(contentDir_, *engine_));
    engine_->AddTicker([this](float dt) { ads_.Tick(dt); });
    lastSave_ = std::chrono::steady_clock::now();
    engine_->AddTicker([this](float) { SaveIfDue(); });
    if (options.audioOut) WriteAudioTo(*options.audioOut);
}

void GameHost::WriteAudioTo(const std::filesystem::path& file) {
    audioOut_ = std::make_unique<WavWriter>(file, Mixer::kSampleRate, Mixer::kChannels);
    if (!audioOut_->ok()) {
        Debug::LogError("[audio] cannot write " + file.string());
        audioOut_.reset();
        return;
    }
    engine_->mixer().AddSink([out = audioOut_.get()](std::span<const std::int16_t> samples) { out->Write(samples); });
}

GameHost::~GameHost() {
    engine_.reset();
    prefs_->Save();
}

void GameHost::SaveIfDue() {
    auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - lastSave_).count() < kSaveIntervalSeconds) return;
    lastSave_ = now;
    if (prefs_->HasPendingChanges()) prefs_->Save();
}

}  // namespace furrow
