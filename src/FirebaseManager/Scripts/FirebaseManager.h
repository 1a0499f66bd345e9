#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/AnalyticsService.h"
#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// The analytics facade: waits for the analytics and crash-report services, then turns the
/// game's reports into event names. Reports made before the services are ready are dropped.
/// Lives for the whole run.
class FirebaseManager : public Component {
public:
    static inline FirebaseManager* instance = nullptr;

    /// The live facade; creates a "FirebaseManager" object with the component when there is none.
    static FirebaseManager* Instance();

    /// The analytics default application, or null until ready. Written by the check's worker thread.
    const AnalyticsApp* app() const;
    /// False until the dependency check succeeds. Written by the check's worker thread.
    bool IsReadyToUse() const;
    void SetReadyToUse(bool ready);

    /// Sets a crash-report key (the value is never logged).
    void SetCustomKey(std::string keyname, std::string keymessage);
    /// "startmode_" + modename + "_level" + levelno, at least two digits.
    void StartLevelWithModeName(std::string modename, int levelno);
    /// "completemode_" + modename + "_level" + levelno, at least two digits.
    void CompleteLevelWithModeName(std::string modename, int levelno);
    /// "failmode_" + modename + "_level" + levelno, at least two digits.
    void FailLevelWithModeName(std::string modename, int levelno);
    /// "rewarded_for_" + rewardfor.
    void RewardedAdWatchedFor(std::string rewardfor);
    /// Event, unchanged.
    void CustomEvent(std::string Event);
    /// "scrn_" + screenno + "_frm_" + firstScreen + "_to_" + SecondScreen, also written to the log.
    void ShowScreen(std::string firstScreen, std::string SecondScreen, int screenno);

    /// The event names, without the facade (for tests and tools).
    static std::string LevelEventName(const std::string& prefix, const std::string& modename, int levelno);
    static std::string ScreenEventName(const std::string& firstScreen, const std::string& SecondScreen, int screenno);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    // Shared with the dependency check's continuation, which may outlive this component.
    struct Readiness {
        std::atomic<bool> ready{false};
        std::atomic<const AnalyticsApp*> app{nullptr};
    };

    void Report(const std::string& name);

    bool duplicate_ = false;
    std::shared_ptr<Readiness> readiness_ = std::make_shared<Readiness>();
};

}  // namespace furrow
