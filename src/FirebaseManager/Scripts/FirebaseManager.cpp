/*
 * Turns the game's reports into analytics event names and crash-report keys, and passes them on
 * only while a shared readiness flag is set. Start requests a dependency check whose continuation
 * stores the app pointer and raises the flag. Report, SetCustomKey and ShowScreen read that flag
 * first and drop whatever comes too early, without queueing it. Awake has to settle which
 * component is the instance before Start runs, because a duplicate must not launch a second check.
 */
#include "FirebaseManager/Scripts/FirebaseManager.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/CrashReporter.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/PersistentSingleton.h"
#include "platform/Services.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {
// The "00" form: at least two digits, the sign kept in front.
std::string TwoDigits(int n) {
    // Widening to long long before taking the absolute value keeps INT_MIN representable. 7 gives
    // "07", -3 gives "-03" and 123 stays "123".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(n)));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return n < 0 ? "-" + digits : digits;
}
}  // namespace

FirebaseManager* FirebaseManager::Instance() {
    return PersistentSingleton<FirebaseManager>::Instance(instance, "FirebaseManager");
}

// A refused claim is remembered, so that Start and OnDestroy do nothing in the extra copy.
void FirebaseManager::Awake() { duplicate_ = !PersistentSingleton<FirebaseManager>::Claim(instance, *this); }

void FirebaseManager::Start() {
    if (duplicate_) return;
    AnalyticsService& analytics = Services::Analytics();
    CrashReporter& crashes = Services::Crashes();
    // Runs on the service's worker thread: it touches only the shared atomics and the
    // thread-safe services, never this component, which may be gone by then.
    analytics.CheckDependencies([readiness = readiness_, &analytics, &crashes](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            readiness->ready.store(false);
            return;
        }
        readiness->app.store(analytics.DefaultApp());
        analytics.SetCollectionEnabled(true);
        crashes.SetReportUncaughtExceptionsAsFatal(true);
        // Raised last: a thread that sees true from this store also sees the app pointer stored
        // above, since both atomics use the default sequentially consistent order.
        readiness->ready.store(true);
    });
}

void FirebaseManager::OnDestroy() {
    // The identity check keeps a component that is not the current instance from clearing another
    // one's pointer.
    if (!duplicate_ && instance == this) instance = nullptr;
}

const AnalyticsApp* FirebaseManager::app() const { return readiness_->app.load(); }
bool FirebaseManager::IsReadyToUse() const { return readiness_->ready.load(); }
// Writes the same flag as the dependency check, so the later store wins. The app pointer is left
// as it is.
void FirebaseManager::SetReadyToUse(bool ready) { readiness_->ready.store(ready); }

void FirebaseManager::Report(const std::string& name) {
    if (!IsReadyToUse()) return;
    Services::Analytics().LogEvent(name);
}

std::string FirebaseManager::LevelEventName(const std::string& prefix, const std::string& modename, int levelno) {
    // "startmode_", "offroad" and 6 give "startmode_offroad_level06".
    return prefix + modename + "_level" + TwoDigits(levelno);
}

std::string FirebaseManager::ScreenEventName(const std::string& firstScreen, const std::string& SecondScreen,
                                             int screenno) {
    // Unlike a level number, screenno is not padded: "main_menu", "loading" and 1 give
    // "scrn_1_frm_main_menu_to_loading".
    return "scrn_" + std::to_string(screenno) + "_frm_" + firstScreen + "_to_" + SecondScreen;
}

void FirebaseManager::SetCustomKey(std::string keyname, std::string keymessage) {
    if (!IsReadyToUse()) return;
    Services::Crashes().SetCustomKey(std::move(keyname), std::move(keymessage));
}

void FirebaseManager::StartLevelWithModeName(std::string modename, int levelno) {
    Report(LevelEventName("startmode_", modename, levelno));
}

void FirebaseManager::CompleteLevelWithModeName(std::string modename, int levelno) {
    Report(LevelEventName("completemode_", modename, levelno));
}

void FirebaseManager::FailLevelWithModeName(std::string modename, int levelno) {
    Report(LevelEventName("failmode_", modename, levelno));
}

void FirebaseManager::RewardedAdWatchedFor(std::string rewardfor) { Report("rewarded_for_" + rewardfor); }

void FirebaseManager::CustomEvent(std::string Event) { Report(Event); }

void FirebaseManager::ShowScreen(std::string firstScreen, std::string SecondScreen, int screenno) {
    // The early return covers the log line too, so a screen change before readiness appears in
    // neither place.
    if (!IsReadyToUse()) return;
    const std::string name = ScreenEventName(firstScreen, SecondScreen, screenno);
    Services::Analytics().LogEvent(name);
    Debug::Log(name);
}

void FirebaseManager::Register(TypeRegistry& registry) {
    registry.Add<FirebaseManager>("FirebaseManager")
        .Property("IsReadyToUse", &FirebaseManager::IsReadyToUse, &FirebaseManager::SetReadyToUse)
        .Op("SetCustomKey", &FirebaseManager::SetCustomKey)
        .Op("StartLevelWithModeName", &FirebaseManager::StartLevelWithModeName)
        .Op("CompleteLevelWithModeName", &FirebaseManager::CompleteLevelWithModeName)
        .Op("FailLevelWithModeName", &FirebaseManager::FailLevelWithModeName)
        .Op("RewardedAdWatchedFor", &FirebaseManager::RewardedAdWatchedFor)
        .Op("CustomEvent", &FirebaseManager::CustomEvent)
        .Op("ShowScreen", &FirebaseManager::ShowScreen);
}

}  // namespace furrow
