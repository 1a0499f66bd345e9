#include "platform/Application.h"

#include <atomic>

#include "platform/Debug.h"
#include "platform/UrlOpener.h"

namespace furrow {
namespace {
constexpr const char* kIdentifier = "com.furrow.farm";

// Atomic: the analytics worker thread may look at reachability.
std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::string appIdentifier = kIdentifier;
RuntimePlatform runningOn = RuntimePlatform::LinuxPlayer;
bool quit = false;
}  // namespace

bool Application::OpenURL(std::string_view url) { return UrlOpener::OpenUrl(url); }

NetworkReachability Application::internetReachability() { return reachability.load(); }
void Application::SetInternetReachability(NetworkReachability r) { reachability.store(r); }

const std::string& Application::identifier() { return appIdentifier; }
void Application::SetIdentifier(std::string identifier) { appIdentifier = std::move(identifier); }

RuntimePlatform Application::platform() { return runningOn; }
void Application::SetPlatform(RuntimePlatform platform) { runningOn = platform; }

void Application::Quit() {
    if (!quit) Debug::Log("[app] quit requested");
    quit = true;
}

bool Application::quitRequested() { return quit; }

void Application::Reset() {
    reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork);
    appIdentifier = kIdentifier;
    runningOn = RuntimePlatform::LinuxPlayer;
    quit = false;
}

}  // namespace furrow
