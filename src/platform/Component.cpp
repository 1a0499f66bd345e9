#include "platform/Component.h"

#include <typeinfo>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_->activeInHierarchy() || !owner_->scene().live()) return;
    if (enabled) Engine::Current().Activate(*this);
    else Engine::Current().DisableOnly(*this);
}

std::string_view Component::TypeName() const {
    if (!type_) type_ = TypeRegistry::Instance().Find(typeid(*this));
    return type_ ? std::string_view(type_->name()) : std::string_view(typeid(*this).name());
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    return Engine::Current().scheduler().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceHandle handle) { Engine::Current().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(*this); }

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
    Engine::Current().scheduler().Invoke(*this, std::move(name), delay, std::move(fn));
}

void Component::Invoke(std::string name, double delay) {
    std::string op = name;
    Invoke(std::move(name), delay, [this, op] { TypeRegistry::Instance().Call(*this, op, {}); });
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().scheduler().CancelInvoke(*this, name); }

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(*this); }

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().scheduler().IsInvoking(*this, name);
}

}  // namespace furrow
