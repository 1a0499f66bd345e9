#include <set>
#include <string>

#include "GameHost.h"
#include "ObjectProperties.h"
#include "RefResolver.h"
#include "ScriptCommand.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "platform/WebRequest.h"

// Commands that act in the world: scene loads, frames, button presses, operations, contacts, fields.
namespace furrow {
namespace {
namespace fs = std::filesystem;

/// Runs frames until the engine's next physics step. At a time scale so low that none comes
/// within a few frames (a paused game), takes that step directly so the contact is still seen.
void ContactStep(Engine& engine) {
    constexpr int kFramesForAStep = 4;
    // Frame() can pass without a physics step, so the step count, not the number of frames,
    // decides when to stop.
    long long before = engine.physics().steps();
    for (int i = 0; i < kFramesForAStep && engine.physics().steps() == before; ++i) engine.Frame();
    if (engine.physics().steps() != before) return;
    engine.components();  // brings the collider list up to date
    engine.physics().Step();
}

// Leaves the mover at the target's position. The position is copied before any frame runs, and
// target is not used once the contact can take effect.
void Touch(Engine& engine, GameObject& mover, const GameObject& target) {
    mover.transform().SetPosition(target.transform().position());
    ContactStep(engine);
}

// Goes through the whole captured log without stopping, so the newest scene error wins; the result
// is empty when there is none.
std::string LastSceneError() {
    std::string last;
    for (const LogLine& line : Debug::Captured())
        if (line.level == LogLevel::Error && line.text.starts_with("[scene] ")) last = line.text;
    return last;
}

// Accepts three spellings: a number is a build index, a name ending in .json is a file, and any
// other text goes to the engine unchanged.
void Load(ScriptContext& s, const ScriptArgs& a) {
    Engine& engine = s.host.engine();
    std::string scene = a[0];
    double index = 0;
    if (IsNumber(scene, index)) {
        const auto& list = engine.buildList();
        // The range is tested while index is still a double, so 1e20 is refused before the cast to
        // int could overflow. With three scenes, 2 passes, 3 is out of range, and 1.5 fails
        // because it differs from its cast value 1.
        if (index < 0 || index >= static_cast<double>(list.size()) || index != static_cast<int>(index))
            throw ScriptError("no scene at build index " + scene);
        scene = list[static_cast<std::size_t>(index)];
    } else if (scene.ends_with(".json")) {
        fs::path path(scene);
        // A relative path is tried beside the script first, then against the working directory; an
        // absolute path is used as it stands.
        if (path.is_relative()) path = fs::exists(s.scriptDir / path) ? s.scriptDir / path : fs::absolute(path);
        if (!fs::exists(path)) throw ScriptError("no scene file " + scene);
        scene = path.string();
    }
    if (!engine.LoadSceneNow(scene)) {
        std::string why = LastSceneError();
        // Quotes a[0], because scene may by now hold a build list entry or a full path that the
        // script never wrote.
        throw ScriptError("cannot load scene " + a[0] + (why.empty() ? "" : " (" + why + ")"));
    }
    // Gives the new scene one frame before the next command acts on it.
    engine.Frame();
}

// Converts one word to the kind the operation declares for that position. A Bool travels as the
// number 1.0 or 0.0.
Value Argument(ScriptContext& s, ArgKind kind, const std::string& text) {
    switch (kind) {
        case ArgKind::Number: return ParseNumber(text);
        case ArgKind::Text: return text;
        case ArgKind::Bool:
            if (text == "yes" || text == "true") return 1.0;
            if (text == "no" || text == "false") return 0.0;
            throw ScriptError("expected yes or no, got \"" + text + "\"");
        case ArgKind::Object:
            // The cast gives the null the same pointer type as an object that was found.
            if (text == "none") return static_cast<GameObject*>(nullptr);
            return &s.Object(text);
    }
    return {};
}

// Tells the two forms of call apart: a word with none of these prefixes, such as Door.Open, is
// read as Type.op.
bool IsRef(const std::string& word) { return word.starts_with('/') || word.starts_with('@') || word.starts_with("tag:"); }

// In `call /Hall/Door Door.Open 3` the member is word 1 and the arguments start at word 2; without
// the reference both move one place forward, and the first live component of the type is the
// target.
void Call(ScriptContext& s, const ScriptArgs& a) {
    bool onRef = IsRef(a[0]);
    // The table only guarantees one argument, so this must come before a[1] is read.
    if (onRef && a.size() < 2) throw ScriptError("call REF needs Type.op");
    auto [type, name] = ParseMember(a[onRef ? 1 : 0]);
    Component* target = nullptr;
    if (onRef) target = &s.ComponentOn(s.Object(a[0]), type->name());
    else if (!(target = FirstComponentOfType(s.host.engine(), type->name())))
        throw ScriptError("no live " + type->name() + " in the loaded scenes");
    const OperationInfo* op = type->FindOperation(name);
    if (!op) throw ScriptError(type->name() + " has no operation `" + name + "`");

    ScriptArgs given(a.begin() + (onRef ? 2 : 1), a.end());
    // Equal counts are what allow the loop below to index params and given together.
    if (given.size() != op->params.size())
        throw ScriptError(type->name() + "." + name + " takes " + std::to_string(op->params.size()) +
                          " argument(s), got " + std::to_string(given.size()));
    // Conversion happens outside Guard, so a badly written argument still ends the script.
    std::vector<Value> values;
    for (std::size_t i = 0; i < given.size(); ++i) values.push_back(Argument(s, op->params[i], given[i]));
    // As a button would call it: a configuration error is logged and the run goes on.
    s.host.engine().Guard(*target, type->name() + "." + name, [&] { op->call(*target, values); });
}

// Asks for one untouched object at a time instead of making a list first, so objects that a
// contact spawns are swept too. The mover starts in the set and is never its own target.
void Sweep(ScriptContext& s, const ScriptArgs& a) {
    constexpr int kMaxTouches = 10000;  // a scene that keeps spawning tagged objects must still end
    GameObject& mover = s.Object(a[0]);
    std::set<const GameObject*> touched{&mover};
    int count = 0;
    while (GameObject* target = s.refs.FindByTag(a[1], touched)) {
        // Exactly 10000 touches are allowed; the error comes when one more target is found after
        // them.
        if (count == kMaxTouches) throw ScriptError("sweep " + a[1] + " found more than " + std::to_string(kMaxTouches) + " objects");
        // Without this entry, a target that survives its contact would be found again on the next
        // pass.
        touched.insert(target);
        Touch(s.host.engine(), mover, *target);
        ++count;
    }
    s.out << "sweep " << a[1] << ": " << count << " touched\n";
}

void Set(ScriptContext& s, const ScriptArgs& a) {
    GameObject& object = s.Object(a[0]);
    // Property names are tried before ParseMember, which refuses a name without a dot.
    if (ObjectProperty::Has(a[1])) {
        ObjectProperty::Set(object, a[1], a[2]);
        return;
    }
    auto [type, name] = ParseMember(a[1]);
    Component& c = s.ComponentOn(object, type->name());
    const FieldInfo* field = type->FindField(name);
    if (!field) throw ScriptError(type->name() + " has no field `" + name + "`");
    // Clears what an earlier lookup left behind, so the reason added in the catch block belongs to
    // this read.
    s.refs.ForgetError();
    try {
        field->ReadText(c, a[2], s.refs);
    } catch (const std::exception& e) {
        std::string why = e.what();
        if (!s.refs.lastError().empty()) why += " (" + s.refs.lastError() + ")";
        throw ScriptError(a[1] + ": " + why);
    }
}
}  // namespace

// Each entry holds usage text, least and greatest argument count, and handler. Assigning to a key
// already in the table replaces its command.
void AddActionCommands(ScriptCommandTable& t) {
    t["load"] = {"SCENE", 1, 1, Load};
    t["wait"] = {"SECONDS", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                     double seconds = ParseNumber(a[0]);
                     // ParseNumber has already refused infinity and NaN, so these two comparisons
                     // cover the range; 3600 itself is allowed.
                     if (seconds < 0) throw ScriptError("cannot wait a negative time");
                     if (seconds > kMaxWaitSeconds)
                         throw ScriptError("wait runs at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                                           " seconds at a time");
                     s.host.engine().RunSeconds(seconds);
                 }};
    t["frames"] = {"N", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                       int n = ParseInt(a[0]);
                       if (n < 0) throw ScriptError("cannot run a negative number of frames");
                       if (n > kMaxFrames)
                           throw ScriptError("frames runs at most " + std::to_string(kMaxFrames) + " frames at a time");
                       s.host.engine().RunFrames(n);
                   }};
    t["settle"] = {"", 0, 0, [](ScriptContext& s, const ScriptArgs&) {
                       if (!WebRequest::Settle(s.host.engine(), kMaxSettleSeconds))
                           throw ScriptError("the network did not settle within " +
                                             std::to_string(static_cast<int>(kMaxSettleSeconds)) + " seconds");
                   }};
    t["press"] = {"REF", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                      GameObject& o = s.Object(a[0]);
                      auto* button = o.GetComponent<Button>();
                      if (!button) throw ScriptError(o.Path() + " has no Button");
                      button->Press();
                  }};
    // The upper count is open because it depends on the operation; Call compares it with the
    // declared parameters.
    t["call"] = {"[REF] Type.op [ARG...]", 1, -1, Call};
    t["touch"] = {"MOVER TARGET", 2, 2, [](ScriptContext& s, const ScriptArgs& a) {
                      GameObject& mover = s.Object(a[0]);
                      Touch(s.host.engine(), mover, s.Object(a[1]));
                  }};
    t["sweep"] = {"MOVER TAG", 2, 2, Sweep};
    t["move"] = {"REF X Y Z", 4, 4, [](ScriptContext& s, const ScriptArgs& a) {
                     GameObject& o = s.Object(a[0]);
                     // Script numbers are doubles and are narrowed to float here, so digits beyond
                     // float precision are lost.
                     o.transform().SetPosition({static_cast<float>(ParseNumber(a[1])), static_cast<float>(ParseNumber(a[2])),
                                                static_cast<float>(ParseNumber(a[3]))});
                 }};
    t["set"] = {"REF Type.field VALUE", 3, 3, Set};
}

}  // namespace furrow
