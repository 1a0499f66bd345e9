#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/RecentList.h"

namespace furrow {

/// Result of the analytics dependency check.
enum class DependencyStatus { Available, Unavailable };

/// The analytics service's default application handle.
struct AnalyticsApp {
    /// "[DEFAULT]" for the default application.
    std::string name;
};

/// Analytics: events appended as JSON lines {"event":NAME,"time":MS} to analytics.jsonl in the
/// data directory, echoed to the log as "[analytics] NAME", and kept in memory for tests and
/// scripts. Safe to use from any thread.
class AnalyticsService {
public:
    /// Events go to dataDirectory/analytics.jsonl; the directory is made on the first event.
    /// An empty dataDirectory keeps events in memory only.
    explicit AnalyticsService(std::filesystem::path dataDirectory);
    /// Waits for a dependency check that is still running.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// What every later dependency check reports (scenario `analytics yes/no`); default available.
    std::atomic<bool> dependenciesAvailable{true};

    /// Runs the dependency check on a worker thread and calls onComplete there with the result.
    /// Not to be called from inside onComplete.
    void CheckDependencies(std::function<void(DependencyStatus)> onComplete);
    /// Blocks until a running check and its callback are done; headless runs call it each frame
    /// so that the callback always lands on the same frame.
    void WaitForDependencyCheck();
    /// The default application; never null, valid for the service's life.
    const AnalyticsApp* DefaultApp() const { return &app; }

    /// Turns collection on or off; it starts off, and while off LogEvent drops events.
    void SetCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
    /// Whether collection is on.
    bool IsCollectionEnabled() const { return collectionEnabled; }
    /// Records one event by name (dropped while collection is off). A file that cannot be
    /// written is reported once; the latest events are still kept in memory.
    void LogEvent(std::string_view name);

    /// Events kept in memory: a long game logs far more, and the file has them all.
    static constexpr std::size_t kEventLimit = 10000;
    /// Names of the latest kEventLimit events recorded since construction or the last Clear, in order.
    std::vector<std::string> Events() const;
    /// Whether an event of exactly that name was recorded since construction or the last Clear.
    bool HasEvent(std::string_view name) const;
    /// Forgets the in-memory events (the file keeps them).
    void Clear();
    /// Where the events are appended.
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    // Called with mutex held; returns the error line to log once, or nothing. On the first write it
    // cuts a torn last line left by a killed run and sets warning to say so.
    std::string AppendLine(const std::string& line, std::string& warning);

    const AnalyticsApp app{"[DEFAULT]"};
    const std::filesystem::path dataDirectory;
    const std::filesystem::path filePath;
    std::atomic<bool> collectionEnabled{false};
    std::thread worker;

    mutable std::mutex mutex;  // guards everything below
    RecentList<std::string> events{kEventLimit};
    std::ofstream file;
    bool fileFailed = false;
};

}  // namespace furrow
