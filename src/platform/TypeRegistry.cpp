#include "platform/TypeRegistry.h"

#include "platform/SceneError.h"

namespace furrow {

void detail::BadArgument(const std::string& why) { throw SceneError("bad argument: " + why); }

std::unique_ptr<Component> ComponentType::Create() const {
    auto c = factory_();
    c->type_ = this;
    return c;
}

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const auto& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& op) const {
    for (const auto& o : operations_)
        if (o.name == op) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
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
    const OperationInfo* info = type ? type->FindOperation(op) : nullptr;
    if (!info) throw SceneError("no operation `" + op + "` on " + std::string(c.TypeName()));
    info->call(c, args);
}

}  // namespace furrow
