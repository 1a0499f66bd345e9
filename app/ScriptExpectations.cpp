#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameHost.h"
#include "ObjectProperties.h"
#include "ScriptCommand.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

// The `expect` forms: each checks one fact and counts it, or ends the run with "expected … got …".
namespace furrow {
namespace {
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string ShowFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

/// Words of a value, with vector punctuation dropped: "(1, 2, 3)" reads as "1 2 3".
std::vector<std::string> Words(std::string text) {
    // Punctuation becomes a space instead of vanishing, so "1,2" gives two words and not 12.
    for (char& c : text)
        if (c == '(' || c == ')' || c == ',') c = ' ';
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

/// Equal as text, or as numbers (vectors: word by word) within float rounding.
bool SameValue(const std::string& actual, const std::string& expected) {
    if (actual == expected) return true;
    std::vector<std::string> x = Words(actual), y = Words(expected);
    // Equal texts have already returned true, so two values without words, such as "()" and "",
    // count as different here.
    if (x.empty() || x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        double a = 0, b = 0;
        if (!IsNumber(x[i], a) || !IsNumber(y[i], b)) return false;
        // The tolerance grows with the larger value but never drops below 1e-6: near 1000 it is
        // about 0.01, so 1000.005 matches 1000, while 0.001 does not match 0.
        if (std::abs(a - b) > std::max(1e-6, 1e-5 * std::max(std::abs(a), std::abs(b)))) return false;
    }
    return true;
}

// Callers build both texts beforehand, so got must be valid even when the check holds.
void Check(ScriptContext& s, bool ok, const std::string& expected, const std::string& got) {
    if (!ok) throw ExpectationFailed("expected " + expected + " got " + got);
    ++s.passed;
}

/// The stored value as a script shows it: 5, "text", or nothing when absent.
std::optional<std::string> StoredValue(PreferenceStore& store, const std::string& key, bool& isText) {
    if (!store.HasKey(key)) return std::nullopt;
    const std::string none = "\x01\x02";
    std::string text = store.GetString(key, none);
    isText = text != none;
    return isText ? text : std::to_string(store.GetInt(key));
}

void Pref(ScriptContext& s, const ScriptArgs& a) {
    bool isText = false;
    auto stored = StoredValue(s.host.engine().services().preferences(), a[0], isText);
    std::string got = !stored ? "no value" : isText ? Quote(*stored) : *stored;
    bool ok = stored && (isText ? *stored == a[1] : SameValue(*stored, a[1]));
    Check(s, ok, "pref " + a[0] + " " + a[1], got);
}

void NoPref(ScriptContext& s, const ScriptArgs& a) {
    bool isText = false;
    auto stored = StoredValue(s.host.engine().services().preferences(), a[0], isText);
    Check(s, !stored, "no pref " + a[0], stored ? (isText ? Quote(*stored) : *stored) : "");
}

void Field(ScriptContext& s, const ScriptArgs& a) {
    GameObject& object = s.Object(a[0]);
    // Uses the same order of names as the set command, properties before Type.field, so one name
    // serves to write and to check.
    if (ObjectProperty::Has(a[1])) {
        std::string shown = ObjectProperty::Show(object, a[1]);
        Check(s, SameValue(shown, a[2]), object.Path() + " " + a[1] + " " + Quote(a[2]), Quote(shown));
        return;
    }
    auto [type, name] = ParseMember(a[1]);
    const FieldInfo* field = type->FindField(name);
    if (!field) throw ScriptError(type->name() + " has no field `" + name + "`");
    // The field name is checked before the component is looked up, so a misspelt field is reported
    // even when the object lacks the component.
    std::string shown = field->show(s.ComponentOn(object, type->name()));
    Check(s, SameValue(shown, a[2]), object.Path() + " " + a[1] + " " + Quote(a[2]), Quote(shown));
}

void Active(ScriptContext& s, const ScriptArgs& a) {
    GameObject& object = s.Object(a[0]);
    // Only yes and no are accepted; "true" is a script error, not a failed expectation.
    bool want = ParseYesNo(a[1]);
    Check(s, object.activeSelf() == want, object.Path() + " active " + a[1], object.activeSelf() ? "yes" : "no");
}

// Matches any part of a line and stops at the first hit, which the unwanted form shows as what it
// got.
void Log(ScriptContext& s, const ScriptArgs& a, bool wanted) {
    std::optional<std::string> found;
    for (const LogLine& line : Debug::Captured())
        if (line.text.find(a[0]) != std::string::npos) {
            found = line.text;
            break;
        }
    if (wanted) Check(s, found.has_value(), "a log line containing " + Quote(a[0]), "none");
    else Check(s, !found, "no log line containing " + Quote(a[0]), Quote(found.value_or("")));
}

void Event(ScriptContext& s, const ScriptArgs& a, bool wanted) {
    bool present = s.host.engine().services().analytics().HasEvent(a[0]);
    if (!wanted) {
        Check(s, !present, "no event " + a[0], a[0]);
        return;
    }
    std::string seen;
    for (const std::string& e : s.host.engine().services().analytics().Events()) seen += (seen.empty() ? "" : ", ") + e;
    Check(s, present, "event " + a[0], seen.empty() ? "no events" : "events " + seen);
}
}  // namespace

void AddExpectations(ScriptCommandTable& t) {
    t["expect pref"] = {"KEY VALUE", 2, 2, Pref};
    t["expect nopref"] = {"KEY", 1, 1, NoPref};
    t["expect text"] = {"REF TEXT", 2, 2, [](ScriptContext& s, const ScriptArgs& a) {
                            GameObject& object = s.Object(a[0]);
                            auto* text = object.GetComponent<Text>();
                            if (!text) throw ScriptError(object.Path() + " has no Text");
                            Check(s, text->text == a[1], object.Path() + " text " + Quote(a[1]), Quote(text->text));
                        }};
    t["expect active"] = {"REF yes/no", 2, 2, Active};
    t["expect field"] = {"REF Type.field VALUE", 3, 3, Field};
    t["expect log"] = {"TEXT", 1, 1, [](ScriptContext& s, const ScriptArgs& a) { Log(s, a, true); }};
    t["expect nolog"] = {"TEXT", 1, 1, [](ScriptContext& s, const ScriptArgs& a) { Log(s, a, false); }};
    t["expect event"] = {"NAME", 1, 1, [](ScriptContext& s, const ScriptArgs& a) { Event(s, a, true); }};
    t["expect noevent"] = {"NAME", 1, 1, [](ScriptContext& s, const ScriptArgs& a) { Event(s, a, false); }};
    t["expect scene"] = {"NAME", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                             const std::string& name = s.host.engine().activeScene().name();
                             Check(s, name == a[0], "scene " + a[0], name);
                         }};
    t["expect timescale"] = {"X", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                                 ParseNumber(a[0]);
                                 std::string now = ShowFloat(s.host.engine().time().timeScale);
                                 Check(s, SameValue(now, a[0]), "timescale " + a[0], now);
                             }};
}

}  // namespace furrow
