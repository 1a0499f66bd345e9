#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace furrow {

/// A configuration error of the scene reached at run time: a reference the designer left unset or
/// an index outside a list. The engine catches it around the one callback that hit it and logs it.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
/// A pointer, or a handle (Handle<T>): what a reference field holds.
template <class R>
concept Reference = std::is_pointer_v<R> || requires(const R& r) {
    r.get();
    r.gone();
};

/// The target of `ref`, or a SceneError with the name `name()` gives when it is unset or gone.
template <Reference R, class Name>
auto& Target(const R& ref, const Name& name) {
    if constexpr (!std::is_pointer_v<R>)
        if (ref.gone()) throw SceneError("reference `" + std::string(name()) + "` to a destroyed object");
    if (!ref) throw SceneError("missing reference `" + std::string(name()) + "`");
    return *ref;
}

/// A SceneError naming the list (by `name()`), the index and the length when i is outside it.
template <class List, class Name>
void CheckIndex(const List& list, long long i, const Name& name) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        throw SceneError("index " + std::to_string(i) + " outside `" + std::string(name()) + "` (" +
                         std::to_string(list.size()) + " entries)");
}

/// Element i of `list`, its target when the list holds references; a SceneError naming the list
/// and the index when i is outside it or the entry is unset.
template <class List, class Name>
auto& Element(List& list, long long i, const Name& name) {
    CheckIndex(list, i, name);
    auto& entry = list[static_cast<std::size_t>(i)];
    if constexpr (Reference<std::remove_cvref_t<decltype(entry)>>)
        return Target(entry, [&] { return std::string(name()) + "[" + std::to_string(i) + "]"; });
    else
        return entry;
}
}  // namespace detail

// Checked access by a name written at the call: for references that are not registered fields of
// the calling component (a static instance, a component found on another object, a record's
// member). A component's own fields go through Component::Need, which finds the name itself.

/// The target of `ref` (pointer or handle), or a SceneError naming `name` when it is unset.
template <class R>
auto& Ref(const R& ref, const char* name) {
    return detail::Target(ref, [name] { return name; });
}

/// Element i of a list, or a SceneError naming the list, the index and the length.
template <class List>
auto& At(List& list, long long i, const char* name) {
    detail::CheckIndex(list, i, [name] { return name; });
    return list[static_cast<std::size_t>(i)];
}

/// Element i of a list of references: checked index, then checked reference.
template <class List>
auto& RefAt(List& list, long long i, const char* name) {
    return detail::Element(list, i, [name] { return name; });
}

}  // namespace furrow
