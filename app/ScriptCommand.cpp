/*
 * Turns the words of a script line into objects, components, numbers and members, and raises a
 * ScriptError for those it cannot turn. ParseInt builds on ParseNumber, which builds on IsNumber,
 * so they share one number syntax.
 */
#include "ScriptCommand.h"

#include <charconv>
#include <cmath>

#include "RefResolver.h"
#include "platform/TypeRegistry.h"

namespace furrow {

GameObject& ScriptContext::Object(const std::string& ref) {
    std::string error;
    GameObject* o = refs.Resolve(ref, error);
    if (!o) throw ScriptError(error);
    return *o;
}

Component& ScriptContext::ComponentOn(GameObject& object, const std::string& type) {
    // Checked first so that a misspelt type is told apart from a known type the object lacks.
    if (!TypeRegistry::Instance().Find(type)) throw ScriptError("unknown component type `" + type + "`");
    Component* c = ComponentOfType(object, type);
    if (!c) throw ScriptError(object.Path() + " has no " + type);
    return *c;
}

bool ParseYesNo(const std::string& text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    throw ScriptError("expected yes or no, got \"" + text + "\"");
}

bool IsNumber(const std::string& text, double& value) {
    // std::from_chars does not accept a leading plus, so it is stepped over.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // Reading must reach the end, so "5x" fails, and "inf" is refused although from_chars reads
    // it. value may have changed even when the result is false.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

double ParseNumber(const std::string& text) {
    double v = 0;
    if (!IsNumber(text, v)) throw ScriptError("expected a number, got \"" + text + "\"");
    return v;
}

int ParseInt(const std::string& text) {
    double v = ParseNumber(text);
    // Tested as a double because casting an out-of-range value is undefined; "2.0" gives 2, "2.5"
    // is refused.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
        throw ScriptError("expected a whole number, got \"" + text + "\"");
    return static_cast<int>(v);
}

std::pair<const ComponentType*, std::string> ParseMember(const std::string& text) {
    std::size_t dot = text.find('.');
    // Both sides of the dot must be non-empty: ".x" and "Door." are refused, while "A.b.c" gives A
    // and "b.c".
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw ScriptError("expected Type.member, got \"" + text + "\"");
    std::string type = text.substr(0, dot);
    const ComponentType* info = TypeRegistry::Instance().Find(type);
    if (!info) throw ScriptError("unknown component type `" + type + "`");
    return {info, text.substr(dot + 1)};
}

}  // namespace furrow
