/*
 * Turns a JSON click entry into a ClickBinding and checks it against the type registry, so a bad
 * entry fails when it is read and not at the click. Read rejects unknown keys, resolves the
 * target, splits the call into type and operation, and then reads the argument as the kind that
 * operation declares. The result is built in a local binding and moved to the output last, so a
 * throw leaves the output as it was.
 */
#include "platform/ClickBindingCodec.h"

#include <nlohmann/json.hpp>

namespace furrow {
namespace {
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Number: return "a number";
        case ArgKind::Text: return "a text";
        case ArgKind::Bool: return "true or false";
        case ArgKind::Object: return "an object path";
    }
    return "?";
}

// Reads one argument through the codec of its kind. A FieldError from that codec is rethrown with
// the call's label and the expected kind in front, so the message tells which operation was being
// set up.
Value ReadArg(ArgKind kind, const nlohmann::json& j, FieldContext& ctx, const std::string& label) {
    try {
        switch (kind) {
            case ArgKind::Number: {
                double d = 0;
                FieldCodec<double>::Read(d, j, ctx);
                return d;
            }
            case ArgKind::Bool: {
                bool b = false;
                FieldCodec<bool>::Read(b, j, ctx);
                return b ? 1.0 : 0.0;  // operations take bools as numbers
            }
            case ArgKind::Text: {
                std::string s;
                FieldCodec<std::string>::Read(s, j, ctx);
                return s;
            }
            case ArgKind::Object: {
                GameObject* o = nullptr;
                FieldCodec<GameObject*>::Read(o, j, ctx);
                return o;
            }
        }
    } catch (const FieldError& e) {
        throw FieldError("arg: " + label + " takes " + KindName(kind) + ", " + e.what());
    }
    return {};
}
}  // namespace

void FieldCodec<ClickBinding>::Read(ClickBinding& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) detail::WrongType("{\"target\": ..., \"call\": \"Type.operation\"}", j);
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "call" && key != "arg") throw FieldError(key + ": unknown field");

    ClickBinding binding;
    auto target = j.find("target");
    // A missing target is accepted and leaves the handle null; the component check further down is
    // then skipped, and Invoke throws at the click instead.
    if (target != j.end()) {
        try {
            FieldCodec<Handle<GameObject>>::Read(binding.target, *target, ctx);
        } catch (const FieldError& e) {
            throw FieldError(std::string("target: ") + e.what());
        }
    }

    auto call = j.find("call");
    if (call == j.end() || !call->is_string()) throw FieldError("call: expected \"Type.operation\"");
    const std::string& text = call->get_ref<const std::string&>();
    // The first dot splits the call: in "GameManager.SelectVeg" it sits at index 11, giving the
    // type "GameManager" and the operation "SelectVeg". A dot at either end would leave one half
    // empty and is refused.
    auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw FieldError("call: expected \"Type.operation\", got \"" + text + "\"");
    binding.type = text.substr(0, dot);
    binding.operation = text.substr(dot + 1);
    // Handled before the registry lookup and returned early, since the target itself is switched
    // and no component has to be found on it.
    if (binding.type == ClickBinding::kObjectType) {
        // Showing or hiding an object (a panel's close control) needs no component of its own.
        if (binding.operation != ClickBinding::kSetActive)
            throw FieldError("call: GameObject has no operation \"" + binding.operation + "\" (only SetActive)");
        auto arg = j.find("arg");
        if (arg == j.end()) throw FieldError("arg: GameObject.SetActive takes true or false, none given");
        binding.arg = ReadArg(ArgKind::Bool, *arg, ctx, text);
        out = std::move(binding);
        return;
    }
    const ComponentType* type = TypeRegistry::Instance().Find(binding.type);
    if (!type) throw FieldError("call: unknown component type \"" + binding.type + "\"");
    const OperationInfo* op = type->FindOperation(binding.operation);
    if (!op) throw FieldError("call: " + binding.type + " has no operation \"" + binding.operation + "\"");
    if (binding.target && !FindComponentOfType(*binding.target, binding.type))
        throw FieldError("target: \"" + binding.target->Path() + "\" has no " + binding.type);

    auto arg = j.find("arg");
    // An explicit null counts as no argument here, so an operation without parameters accepts
    // "arg": null.
    bool hasArg = arg != j.end() && !arg->is_null();
    if (op->params.size() > 1)
        throw FieldError("call: " + text + " takes " + std::to_string(op->params.size()) +
                         " arguments; a click passes at most one");
    if (op->params.empty() && hasArg) throw FieldError("arg: " + text + " takes no argument");
    if (op->params.size() == 1) {
        // Tests for the key and not hasArg: an explicit null goes on to the codec of the
        // parameter's kind, which decides whether it will do.
        if (arg == j.end()) throw FieldError("arg: " + text + " takes " + KindName(op->params[0]) + ", none given");
        binding.arg = ReadArg(op->params[0], *arg, ctx, text);
    }
    out = std::move(binding);
}

std::string FieldCodec<ClickBinding>::Show(const ClickBinding& v) {
    return (v.target ? v.target->Path() : std::string("none")) + " " + v.Label();
}

}  // namespace furrow
