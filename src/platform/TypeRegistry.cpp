#include "platform/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/JsonText.h"
#include "platform/SceneError.h"

namespace furrow {

std::string detail::ComponentTypeName(const std::type_info& type) {
    const ComponentType* registered = TypeRegistry::Instance().Find(type);
    return registered ? registered->name() : type.name();
}

void detail::BadArgument(const std::string& why) { throw SceneError("bad argument: " + why); }

void FieldInfo::ReadText(Component& c, const std::string& text, FieldContext& ctx) const {
    // The word starts as a JSON string and is replaced only if it opens like a list or record: 12
    // reaches the codec as the string "12", [1,2] as an array.
    nlohmann::json value = text;
    std::string why;
    if ((text.starts_with('[') || text.starts_with('{')) && !ParseJsonText(text, kMaxJsonNesting, value, why))
        throw FieldError("bad JSON value " + text + ": " + why);
    read(c, value, ctx);
}

std::unique_ptr<Component> ComponentType::Create() const {
    auto c = factory_();
    // Set after the constructor has run, so a component's constructor cannot use it yet.
    c->type_ = this;
    return c;
}

void ComponentType::AddEnabledField() {
    TypeBuilder<Component>(*this).Property("enabled", &Component::enabled, &Component::SetEnabled);
}

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    // The result points into the vector, so registering further fields may invalidate it.
    for (const auto& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& op) const {
    for (const auto& o : operations_)
        if (o.name == op) return &o;
    return nullptr;
}

std::string Component::FieldName(const void* address, bool qualified) const {
    const ComponentType* type = TypeRegistry::Instance().Find(typeid(*this));
    if (!type) return "a field of the unregistered " + std::string(TypeName());
    // Fields registered through accessors, such as enabled, have no address and can't be matched.
    for (const FieldInfo& f : type->fields())
        if (f.address && f.address(*this) == address) return qualified ? type->name() + "." + f.name : f.name;
    return "a field " + type->name() + " does not register";
}

TypeRegistry& TypeRegistry::Instance() {
    // Filled once: it describes code, the same for every run of the process.
    static TypeRegistry registry = [] {
        TypeRegistry filled;
        RegisterPlatformTypes(filled);
        return filled;
    }();
    return registry;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::Call(Component& c, const std::string& op, const std::vector<Value>& args) const {
    const ComponentType* type = Find(typeid(c));
    // An unregistered type and an unknown operation both end as null, so one error covers them.
    const OperationInfo* info = type ? type->FindOperation(op) : nullptr;
    if (!info) throw SceneError("no operation `" + op + "` on " + std::string(c.TypeName()));
    info->call(c, args);
}

}  // namespace furrow
