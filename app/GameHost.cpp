#include "GameHost.h"

#include <random>
#include <system_error>

#include "CrossPromotion/Scripts/CPBannerAd.h"
#include "platform/CurlHttpClient.h"
#include "platform/Debug.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "platform/UrlOpener.h"
#include "scripts/GameTypes.h"
#include "scripts/LevelManges.h"

namespace furrow {
namespace {
void RegisterTypesOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformTypes(TypeRegistry::Instance());
    RegisterGameTypes(TypeRegistry::Instance());
}
}  // namespace

GameHost::GameHost(const HostOptions& options, HostMode mode, ClockKind clock)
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
    RegisterTypesOnce();

    engine_ = std::make_unique<Engine>(clock);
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
    // A scenario never starts a browser: the address it would open is logged for `expect log`.
    if (scenario)
        UrlOpener::SetLauncher([](const std::string& url) {
            Debug::Log("[url] open " + url);
            return true;
        });
    else UrlOpener::SetLauncher({});
    // Scenarios repeat exactly; a played game differs from run to run unless seeded.
    engine_->random().seed(options.seed ? *options.seed : scenario ? kScenarioSeed : std::random_device{}());
    std::filesystem::path assets = contentDir_ / "assets.json";
    if (std::filesystem::exists(assets)) engine_->assets().Load(assets.string());

    engine_->SetSceneSource(SceneLoader::FromDirectory(contentDir_, *engine_));
    engine_->AddTicker([this](float dt) { ads_.Tick(dt); });
    lastSave_ = std::chrono::steady_clock::now();
    engine_->AddTicker([this](float) { SaveIfDue(); });
}

GameHost::~GameHost() {
    engine_.reset();
    prefs_->Save();
    UrlOpener::SetLauncher({});
}

void GameHost::SaveIfDue() {
    auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - lastSave_).count() < kSaveIntervalSeconds) return;
    lastSave_ = now;
    if (prefs_->HasPendingChanges()) prefs_->Save();
}

}  // namespace furrow
