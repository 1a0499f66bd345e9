#include "platform/ClickBinding.h"

#include "platform/Component.h"
#include "platform/SceneError.h"

namespace furrow {
namespace {
std::string ShowValue(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return detail::ShowNumber(*d);
    if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (auto* o = std::get_if<GameObject*>(&v)) return *o ? (*o)->Path() : "none";
    return "";
}
}  // namespace

Component* FindComponentOfType(const GameObject& object, const std::string& type) {
    for (const auto& c : object.components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

void ClickBinding::Invoke() const {
    if (!target) throw SceneError("missing reference `target`");
    if (type == kObjectType) {
        // The flag is stored as a number: 1.0 shows the target and 0.0 hides it.
        target->SetActive(std::get<double>(arg) != 0);
        return;
    }
    const ComponentType* info = TypeRegistry::Instance().Find(type);
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) throw SceneError("no operation " + type + "." + operation);
    Component* c = FindComponentOfType(*target, type);
    if (!c) throw SceneError("\"" + target->Path() + "\" has no " + type);
    std::vector<Value> args;
    // An empty arg becomes an empty argument list, not a list holding one empty value.
    if (!std::holds_alternative<std::monostate>(arg)) args.push_back(arg);
    op->call(*c, args);
}

std::string ClickBinding::Label() const { return type + "." + operation + "(" + ShowValue(arg) + ")"; }

}  // namespace furrow
