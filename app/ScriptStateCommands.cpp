#include <string>

#include "GameHost.h"
#include "ScriptCommand.h"
#include "platform/AdNetwork.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "scripts/LevelManges.h"

// Commands that set the world's surroundings: the store, the level number, the network and services.
namespace furrow {
namespace {
PreferenceStore& Prefs(ScriptContext& s) { return s.host.engine().services().preferences(); }
}  // namespace

void AddStateCommands(ScriptCommandTable& t) {
    t["prefs clear"] = {"", 0, 0, [](ScriptContext& s, const ScriptArgs&) { Prefs(s).DeleteAll(); }};
    t["prefs int"] = {"KEY N", 2, 2,
                      [](ScriptContext& s, const ScriptArgs& a) { Prefs(s).SetInt(a[0], ParseInt(a[1])); }};
    t["prefs string"] = {"KEY TEXT", 2, 2,
                         [](ScriptContext& s, const ScriptArgs& a) { Prefs(s).SetString(a[0], a[1]); }};
    t["prefs delete"] = {"KEY", 1, 1, [](ScriptContext& s, const ScriptArgs& a) { Prefs(s).DeleteKey(a[0]); }};

    t["level"] = {"N", 1, 1, [](ScriptContext&, const ScriptArgs& a) { LevelManges::Levelnumber = ParseInt(a[0]); }};
    t["online"] = {"yes/no", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                       bool online = ParseYesNo(a[0]);
                       s.host.engine().application().reachability =
                           online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
                   }};
    t["ads"] = {"KIND yes/no", 2, 2, [](ScriptContext& s, const ScriptArgs& a) {
                    auto kind = AdKindFromName(a[0]);
                    if (!kind)
                        throw ScriptError("unknown ad kind \"" + a[0] +
                                          "\" (banner, interstitial, rewarded, rewarded-interstitial)");
                    s.host.ads().settings.fills[*kind] = ParseYesNo(a[1]);
                }};
    t["analytics"] = {"yes/no", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                          s.host.analytics().dependenciesAvailable = ParseYesNo(a[0]);
                      }};

    t["log clear"] = {"", 0, 0, [](ScriptContext&, const ScriptArgs&) { Debug::ClearCapture(); }};
    t["events clear"] = {"", 0, 0,
                         [](ScriptContext& s, const ScriptArgs&) { s.host.engine().services().analytics().Clear(); }};
    t["print"] = {"TEXT...", 0, -1, [](ScriptContext& s, const ScriptArgs& a) {
                      std::string line;
                      for (const std::string& word : a) line += (line.empty() ? "" : " ") + word;
                      s.out << line << '\n';
                  }};
}

}  // namespace furrow
