#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace furrow {

/// The latest entries of a record kept for readers (the log capture, the analytics events, the
/// ad calls), which would otherwise grow for as long as the game runs: once `limit` entries are
/// kept, each new one drops the oldest. Counts every entry ever added.
template <class T>
class RecentList {
public:
    explicit RecentList(std::size_t limit) : limit_(limit) {}

    void push_back(T value) {
        if (items_.size() >= limit_) items_.pop_front();
        items_.push_back(std::move(value));
        ++added_;
    }
    /// Forgets the kept entries; the count of added ones goes on.
    void clear() { items_.clear(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t limit() const { return limit_; }
    /// Entries added since construction, dropped and cleared ones included.
    std::uint64_t added() const { return added_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T> ToVector() const { return {items_.begin(), items_.end()}; }

private:
    std::deque<T> items_;
    std::size_t limit_;
    std::uint64_t added_ = 0;
};

}  // namespace furrow
