#pragma once
#include <atomic>
#include <string>
#include <string_view>

namespace furrow {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

/// One engine's application facts. Reachability is atomic: the analytics worker may read it.
struct ApplicationState {
    static constexpr const char* kIdentifier = "com.furrow.farm";
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::string identifier = kIdentifier;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quitRequested = false;
    int qualityLevel = 2;  ///< index into QualitySettings::names(), "Medium" by default
    /// The house-ad feed address given at start-up (--feed); empty: the game's own.
    std::string feedUrl;
};

/// Facts about the running application and the few requests it makes of the system.
class Application {
public:
    /// Opens a web address in the system browser (http and https only); false when refused.
    static bool OpenURL(std::string_view url);

    /// Reported reachability; the front-end, tests and the `online` scenario command set it.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    /// The store identifier, "com.furrow.farm".
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    /// The feed address the host was given, or empty.
    static const std::string& feedUrl();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    /// Asks the executable to end after this frame; headless it only records the request.
    static void Quit();
    static bool quitRequested();

};

}  // namespace furrow
