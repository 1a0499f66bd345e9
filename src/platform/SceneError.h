#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace furrow {

/// A configuration error of the scene reached at run time: a reference the designer left unset or
/// an index outside a list. The engine catches it around the one callback that hit it and logs it.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The reference `p`, or a SceneError naming the field when it is unset.
template <class T>
T& Ref(T* p, const char* field) {
    if (!p) throw SceneError(std::string("missing reference `") + field + "`");
    return *p;
}

/// Element i of a list field, or a SceneError naming the field, the index and the length.
template <class List>
auto& At(List& list, long long i, const char* field) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        throw SceneError("index " + std::to_string(i) + " outside `" + field + "` (" +
                         std::to_string(list.size()) + " entries)");
    return list[static_cast<std::size_t>(i)];
}

/// Element i of a list of references: checked index, then checked reference.
template <class List>
auto& RefAt(List& list, long long i, const char* field) {
    auto& p = At(list, i, field);
    if (!p)
        throw SceneError(std::string("missing reference `") + field + "[" + std::to_string(i) + "]`");
    return *p;
}

}  // namespace furrow
