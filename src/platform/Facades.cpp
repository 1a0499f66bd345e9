// The game's static names (Time, Input, PlayerPrefs, Application, Screen, Random,
// QualitySettings, Services, GameObject::Create) read the current engine: the newest one still
// alive. This is the one file that reaches it; everything else reaches its engine by what it
// belongs to (a component's scene, a host's engine).
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputState.h"
#include "platform/PlayerPrefs.h"
#include "platform/QualitySettings.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"

namespace furrow {

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

namespace {
FrameTime& Now() { return Engine::Current().time(); }
InputState& Keys() { return Engine::Current().input(); }
ApplicationState& App() { return Engine::Current().application(); }
ScreenState& Display() { return Engine::Current().screen(); }
RandomDraw Draw() { return RandomDraw(Engine::Current().random().generator); }
ServiceSet& Installed() { return Engine::Current().services(); }
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
double Time::time() { return Now().time; }
double Time::unscaledTime() { return Now().unscaledTime; }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) { Now().timeScale = scale; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
long long Time::frameCount() { return Now().frameCount; }

float Input::GetAxis(std::string_view axis) { return Keys().Axis(axis); }
void Input::SetAxis(std::string_view axis, float value) { Keys().SetAxis(axis, value); }
bool Input::GetKey(KeyCode key) { return Keys().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return Keys().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Keys().KeyUp(key); }
void Input::SetKey(KeyCode key, bool held) { Keys().SetKey(key, held); }
bool Input::GetButton(std::string_view button) { return Keys().Button(button); }
bool Input::GetButtonDown(std::string_view button) { return Keys().ButtonDown(button); }
bool Input::GetButtonUp(std::string_view button) { return Keys().ButtonUp(button); }
void Input::SetButton(std::string_view button, bool held) { Keys().SetButton(button, held); }
void Input::ReleaseAll() { Keys().ReleaseAll(); }

bool Application::OpenURL(std::string_view url) { return UrlOpener::OpenUrl(url); }
NetworkReachability Application::internetReachability() { return App().reachability.load(); }
void Application::SetInternetReachability(NetworkReachability r) { App().reachability.store(r); }
const std::string& Application::identifier() { return App().identifier; }
void Application::SetIdentifier(std::string identifier) { App().identifier = std::move(identifier); }
const std::string& Application::feedUrl() { return App().feedUrl; }
RuntimePlatform Application::platform() { return App().platform; }
void Application::SetPlatform(RuntimePlatform platform) { App().platform = platform; }
void Application::Quit() {
    if (!App().quitRequested) Debug::Log("[app] quit requested");
    App().quitRequested = true;
}
bool Application::quitRequested() { return App().quitRequested; }

int Screen::width() { return Display().width; }
int Screen::height() { return Display().height; }
void Screen::SetSize(int width, int height) {
    Display().width = width;
    Display().height = height;
}
int Screen::sleepTimeout() { return Display().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Display().sleepTimeout = timeout; }

void Random::InitState(std::uint32_t seed) { Engine::Current().random().generator.seed(seed); }
int Random::Range(int min, int max) { return Draw().Range(min, max); }
float Random::Range(float min, float max) { return Draw().Range(min, max); }
float Random::value() { return Draw().value(); }
Vector3 Random::insideUnitSphere() { return Draw().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Draw().onUnitSphere(); }

int QualitySettings::GetQualityLevel() { return App().qualityLevel; }
void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (index < 0 || index >= static_cast<int>(names().size())) {
        Debug::LogWarning("[quality] no quality level " + std::to_string(index));
        return;
    }
    App().qualityLevel = index;
}
void QualitySettings::Reset() { App().qualityLevel = kDefaultLevel; }

void PlayerPrefs::Use(PreferenceStore* store) { Installed().Install(store); }
PreferenceStore& PlayerPrefs::Store() { return Installed().preferences(); }
int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

AdNetwork& Services::Ads() { return Installed().ads(); }
AnalyticsService& Services::Analytics() { return Installed().analytics(); }
CrashReporter& Services::Crashes() { return Installed().crashes(); }
void Services::Install(AdNetwork* ads, AnalyticsService* analytics, CrashReporter* crashes) {
    Installed().Install(ads, analytics, crashes);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().activeScene();
    return scene.CreateObject(std::move(name), parent);
}

}  // namespace furrow
