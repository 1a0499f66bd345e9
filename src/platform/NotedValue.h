#pragma once
#include <utility>

namespace furrow {

/// A value an owner must hear of when it is written (a transform's local pose, a collider's box):
/// read as the value itself; each assignment calls the owner's Written(), so that passes over
/// many owners can skip those nothing wrote. The owner makes NotedValue a friend.
template <class T, class Owner>
class NotedValue {
public:
    NotedValue(Owner& owner, const T& value) : value_(value), owner_(&owner) {}
    NotedValue(const NotedValue&) = delete;
    NotedValue& operator=(const NotedValue& other) { return *this = other.value_; }
    NotedValue& operator=(const T& value) {
        value_ = value;
        owner_->Written();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // The value's own operators, with the value on the left.
    template <class U>
    friend auto operator*(const NotedValue& a, const U& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }
    template <class U>
    friend auto operator+(const NotedValue& a, const U& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <class U>
    friend auto operator-(const NotedValue& a, const U& b) -> decltype(std::declval<const T&>() - b) {
        return a.value_ - b;
    }

private:
    T value_;
    Owner* owner_;
};

}  // namespace furrow
