/*
 * Static front for the application facts held by the current engine. No values are kept here: each
 * call fetches the engine's state again and reads or changes it in place.
 */
#include "platform/Application.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/UrlOpener.h"

namespace furrow {
namespace {
ApplicationState& State() { return Engine::Current().application(); }
}  // namespace

bool Application::OpenURL(std::string_view url) { return UrlOpener::OpenUrl(url); }
NetworkReachability Application::internetReachability() { return State().reachability.load(); }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability.store(r); }
// The reference points at the engine's own string, so a later SetIdentifier changes what it shows.
const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
const std::string& Application::feedUrl() { return State().feedUrl; }
RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

void Application::Quit() {
    // Repeated requests are logged once, because the flag is tested before it is set.
    if (!State().quitRequested) Debug::Log("[app] quit requested");
    State().quitRequested = true;
}

bool Application::quitRequested() { return State().quitRequested; }

}  // namespace furrow
