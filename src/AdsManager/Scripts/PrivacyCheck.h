#pragma once
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class TypeRegistry;

/// The consent scene's controller: waits for a connection, asks once for the privacy notice to
/// be accepted, starts the ad network and loads the main menu.
class PrivacyCheck : public Component {
public:
    Handle<GameObject> PrivacyPanel;
    Handle<GameObject> LoadingPanel;
    bool CheckForInternet = true;
    /// Real-time seconds between starting the ad network and loading the main menu.
    float TimeToLoadNextScene = 5;

    /// Bound to the consent panel's accept button.
    void AcceptPrivacyAndProceed();
    /// Bound to the consent panel's privacy policy button.
    void ShowPrivacyPolicy();

    void Start() override;

    static void Register(TypeRegistry& registry);

private:
    Sequence StartUp();
    void StartGame();
    Sequence LoadNextSceneCo();

    // The ad network starts and the menu loads once, however often accept is pressed.
    bool loading_ = false;
};

}  // namespace furrow
