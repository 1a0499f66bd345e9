#pragma once
#include <cstddef>
#include <vector>

namespace furrow {

class Transform;

/// One engine's log of written transforms, read by its physics: the transforms whose local values
/// were assigned or whose parent changed, in order, each once between two calls of NoteRead().
/// Kept until it grows long, then started again under a new epoch: a reader that finds the epoch
/// changed must treat every transform as written.
class TransformWriteLog {
public:
    const std::vector<const Transform*>& writes() const { return writes_; }
    unsigned long long epoch() const { return epoch_; }
    /// A reader has read the log up to its end: a transform written from now on is logged again.
    void NoteRead() { ++reads_; }
    /// Logs `written` unless it was logged since the last read; `loggedAt` is its own mark of that.
    void Note(const Transform& written, unsigned long long& loggedAt) {
        if (loggedAt == reads_) return;
        loggedAt = reads_;
        if (writes_.size() >= kMostLogged) {
            writes_.clear();
            ++epoch_;
        }
        writes_.push_back(&written);
    }

private:
    static constexpr std::size_t kMostLogged = 1 << 16;
    std::vector<const Transform*> writes_;
    unsigned long long epoch_ = 0;
    unsigned long long reads_ = 0;
};

}  // namespace furrow
