#include "platform/BodyCheckQueue.h"

#include <utility>

namespace furrow {

BodyCheckQueue::BodyCheckQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

BodyCheckQueue::~BodyCheckQueue() { Stop(); }

void BodyCheckQueue::Post(const std::shared_ptr<HttpRequest>& request) {
    std::lock_guard lock(mutex_);
    waiting_.push_back({request, request->onReceived, std::move(request->body()), {}});
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    posted_.notify_one();
}

void BodyCheckQueue::Deliver() {
    std::vector<Job> judged;
    {
        std::lock_guard lock(mutex_);
        judged.swap(judged_);
    }
    for (Job& job : judged)
        if (auto request = job.request.lock()) request->Judge(std::move(job.body), std::move(job.verdict));
}

bool BodyCheckQueue::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !waiting_.empty() || !judged_.empty();
}

void BodyCheckQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    posted_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void BodyCheckQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = true;
        lock.unlock();
        // A check nobody waits for any more is not worth its time.
        if (!job.request.expired()) job.verdict = job.check(job.body);
        lock.lock();
        running_ = false;
        judged_.push_back(std::move(job));
        lock.unlock();
        wake_();
        lock.lock();
    }
}

}  // namespace furrow
