#include "AdsManager/Scripts/PrivacyCheck.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "AdsManager/Scripts/PanelSwitch.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "scripts/StoredKeys.h"

namespace furrow {
namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

void PrivacyCheck::Start() { StartCoroutine(StartUp()); }

Sequence PrivacyCheck::StartUp() {
    if (!PlayerPrefs::HasKey(StoredKeys::kPrivacyAccepted)) PlayerPrefs::SetString(StoredKeys::kPrivacyAccepted, StoredKeys::kNo);
    co_await WaitForSecondsRealtime(1);
    if (CheckForInternet && !Online()) {
        AdsManager* ads = AdsManager::Instance();
        SetPanelActive(*ads, ads->NoInternetPopup, true, "NoInternetPopup");
        WaitUntil online{[] { return Online(); }};
        co_await online;
        // The service outlives this scene, but look it up again rather than trust the old pointer.
        ads = AdsManager::Instance();
        SetPanelActive(*ads, ads->NoInternetPopup, false, "NoInternetPopup");
    }
    StartGame();
}

void PrivacyCheck::StartGame() {
    if (PlayerPrefs::GetString(StoredKeys::kPrivacyAccepted) == StoredKeys::kYes) StartCoroutine(LoadNextSceneCo());
    else SetPanelActive(*this, PrivacyPanel, true, "PrivacyPanel");
}

void PrivacyCheck::AcceptPrivacyAndProceed() {
    PlayerPrefs::SetString(StoredKeys::kPrivacyAccepted, StoredKeys::kYes);
    // Consent is written through at once: a crash before the next save must not ask again.
    PlayerPrefs::Save();
    StartCoroutine(LoadNextSceneCo());
}

Sequence PrivacyCheck::LoadNextSceneCo() {
    // A second press during the wait ends here; loading_ is set before the first co_await, so two
    // sequences cannot both pass.
    if (loading_) co_return;
    loading_ = true;
    SetPanelActive(*this, PrivacyPanel, false, "PrivacyPanel");
    SetPanelActive(*this, LoadingPanel, true, "LoadingPanel");
    // Starting the network before the wait gives the first ads TimeToLoadNextScene seconds to
    // arrive while the loading panel is up.
    AdsManager::Instance()->InitializeAdSdk(true);
    co_await WaitForSecondsRealtime(TimeToLoadNextScene);
    engine().LoadScene(1);
}

void PrivacyCheck::ShowPrivacyPolicy() { AdsManager::Instance()->ShowPrivacyPolicy(); }

void PrivacyCheck::Register(TypeRegistry& registry) {
    registry.Add<PrivacyCheck>("PrivacyCheck")
        .Field("PrivacyPanel", &PrivacyCheck::PrivacyPanel)
        .Field("LoadingPanel", &PrivacyCheck::LoadingPanel)
        .Field("CheckForInternet", &PrivacyCheck::CheckForInternet)
        .Field("TimeToLoadNextScene", &PrivacyCheck::TimeToLoadNextScene)
        .Op("AcceptPrivacyAndProceed", &PrivacyCheck::AcceptPrivacyAndProceed)
        .Op("ShowPrivacyPolicy", &PrivacyCheck::ShowPrivacyPolicy);
}

}  // namespace furrow
