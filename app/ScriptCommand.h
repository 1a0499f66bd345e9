#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace furrow {

class Component;
class ComponentType;
class GameHost;
class GameObject;
class RefResolver;
namespace desktop {
class Window;
}

/// A fault of the script itself (bad reference, bad value, wrong argument count): status 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A failed expectation: status 1. The text reads "expected … got …".
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What commands act on while one script runs.
struct ScriptContext {
    GameHost& host;
    RefResolver& refs;
    /// Relative scene paths are looked up here first.
    std::filesystem::path scriptDir;
    std::ostream& out;
    /// Expectations checked so far.
    int passed = 0;
    /// The window `screenshot` draws in, opened by its first use.
    std::shared_ptr<desktop::Window> window;

    /// The object ref names; a ScriptError saying why when it names none.
    GameObject& Object(const std::string& ref);
    /// The first component of the registered type on object; a ScriptError when it has none.
    Component& ComponentOn(GameObject& object, const std::string& type);
};

using ScriptArgs = std::vector<std::string>;

/// The longest `wait` one command runs: an hour of game time (the level scripts wait minutes).
constexpr double kMaxWaitSeconds = 3600;
/// The most `frames` one command runs: the same hour at 60 frames a second.
constexpr int kMaxFrames = 216000;
/// The wall time `settle` waits for the network before it is a script error.
constexpr double kMaxSettleSeconds = 10;

/// One command word ("load") or word pair ("prefs int", "expect text") and its argument count.
struct ScriptCommand {
    /// Shown when the count is wrong: "KEY N".
    const char* arguments;
    int minArgs;
    /// -1: any number.
    int maxArgs;
    std::function<void(ScriptContext&, const ScriptArgs&)> run;
};
using ScriptCommandTable = std::map<std::string, ScriptCommand>;

/// prefs, level, online, ads, analytics, log/events clear, print.
void AddStateCommands(ScriptCommandTable& table);
/// load, wait, frames, press, call, touch, sweep, move, set.
void AddActionCommands(ScriptCommandTable& table);
/// expect ...
void AddExpectations(ScriptCommandTable& table);
/// screenshot: the frame drawn in a window, written as a PNG at half size.
void AddScreenshotCommand(ScriptCommandTable& table);

/// yes/no; a ScriptError otherwise.
bool ParseYesNo(const std::string& text);
/// A number written in the script; a ScriptError otherwise.
double ParseNumber(const std::string& text);
/// Whether the whole of text reads as a number, and which.
bool IsNumber(const std::string& text, double& value);
/// A whole number; a ScriptError otherwise.
int ParseInt(const std::string& text);
/// "Type.member" split at the first dot, the type checked against the registry.
std::pair<const ComponentType*, std::string> ParseMember(const std::string& text);

}  // namespace furrow
