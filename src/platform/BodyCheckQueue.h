#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpRequest.h"

namespace furrow {

/// Runs the body checks of finished downloads (image decodes) on a worker thread of its own, one
/// at a time in the order posted, so that no frame waits on one. The thread that posts them is
/// the one that delivers the verdicts; the worker touches nothing but a check and its body.
class BodyCheckQueue {
public:
    /// `wake` is called on the worker after each check, to end a wait for activity.
    explicit BodyCheckQueue(std::function<void()> wake);
    ~BodyCheckQueue();
    BodyCheckQueue(const BodyCheckQueue&) = delete;
    BodyCheckQueue& operator=(const BodyCheckQueue&) = delete;

    /// Takes the body of `request`, which has a check (`onReceived`), to be judged on the worker.
    void Post(const std::shared_ptr<HttpRequest>& request);
    /// Ends each request whose check has finished with its verdict; a request nobody holds any
    /// more is dropped.
    void Deliver();
    /// Whether a check is waiting, running, or finished and not yet delivered.
    bool Busy() const;
    /// Ends the worker after the check it is running; checks not yet started are dropped. Called
    /// before whatever `wake` uses goes.
    void Stop();

private:
    struct Job {
        std::weak_ptr<HttpRequest> request;
        std::function<BodyVerdict(const std::string&)> check;
        std::string body;
        BodyVerdict verdict;
    };
    void Run();

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Job> waiting_;
    std::vector<Job> judged_;
    bool running_ = false;  // the worker holds a job
    bool stopping_ = false;
    std::thread worker_;  // started with the first check
};

}  // namespace furrow
