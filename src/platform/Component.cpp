#include "platform/Component.h"

#include <algorithm>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"
#include "platform/Scheduler.h"
#include "platform/TypeRegistry.h"

namespace furrow {

Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored at this point; on an inactive object or in a scene that is not
    // live, the engine is not told of the change here.
    if (!owner_->activeInHierarchy() || !owner_->scene().live()) return;
    if (enabled) engine().Activate(*this);
    else engine().DisableOnly(*this);
}

std::string_view Component::TypeName() const {
    // Looked up on first use, when typeid sees the full derived type. A failed lookup is not
    // remembered and is tried again on the next call.
    if (!type_) type_ = TypeRegistry::Instance().Find(typeid(*this));
    return type_ ? std::string_view(type_->name()) : std::string_view(typeid(*this).name());
}

SequenceHandle Component::StartCoroutine(Sequence sequence) { return engine().scheduler().Start(*this, std::move(sequence)); }

void Component::StopCoroutine(SequenceHandle handle) { engine().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
    engine().scheduler().Invoke(*this, std::move(name), delay, std::move(fn));
}

void Component::Invoke(std::string name, double delay) {
    const ComponentType* type = TypeRegistry::Instance().Find(typeid(*this));
    const OperationInfo* op = type ? type->FindOperation(name) : nullptr;
    if (!op) throw SceneError("no operation `" + name + "` on " + std::string(TypeName()) + " to call later");
    if (!op->params.empty()) throw SceneError("`" + name + "` takes arguments: it cannot be called later by name");
    // A type that names its delayed calls is held to that list, which the scene validator checks.
    const auto& declared = type->callsLater();
    if (!declared.empty() && std::find(declared.begin(), declared.end(), name) == declared.end())
        throw SceneError("`" + name + "` is not among the operations " + type->name() + " calls later");
    // The lambda needs its own copy, as name is moved into the scheduler call. It holds the name
    // and not op, so the operation is looked up again when the delay ends.
    std::string called = name;
    Invoke(std::move(name), delay, [this, called] { TypeRegistry::Instance().Call(*this, called, {}); });
}

void Component::CancelInvoke(std::string_view name) { engine().scheduler().CancelInvoke(*this, name); }

void Component::CancelInvoke() { engine().scheduler().CancelInvoke(*this); }

bool Component::IsInvoking(std::string_view name) const { return engine().scheduler().IsInvoking(*this, name); }

}  // namespace furrow
