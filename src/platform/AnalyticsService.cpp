#include "platform/AnalyticsService.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"

namespace furrow {

AnalyticsService::AnalyticsService(std::filesystem::path dataDirectory)
    : dataDirectory(std::move(dataDirectory)), filePath(this->dataDirectory / "analytics.jsonl") {}

AnalyticsService::~AnalyticsService() { WaitForDependencyCheck(); }

void AnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> onComplete) {
    assert(worker.get_id() != std::this_thread::get_id());
    WaitForDependencyCheck();
    worker = std::thread([this, onComplete = std::move(onComplete)] {
        const auto status = dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::Unavailable;
        if (!onComplete) return;
        try {
            onComplete(status);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("[analytics] dependency check callback failed: ") + error.what());
        }
    });
}

void AnalyticsService::WaitForDependencyCheck() {
    if (worker.joinable()) worker.join();
}

void AnalyticsService::LogEvent(std::string_view name) {
    if (!collectionEnabled) return;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    nlohmann::ordered_json record{{"event", name}, {"time", millis}};
    // Names come from scene content; a stray byte must not turn into an exception here.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string failure;
    {
        std::lock_guard lock(mutex);
        events.push_back(std::string(name));
        failure = AppendLine(line);
    }
    Debug::Log("[analytics] " + std::string(name));
    if (!failure.empty()) Debug::LogError(failure);
}

std::string AnalyticsService::AppendLine(const std::string& line) {
    if (fileFailed || dataDirectory.empty()) return {};  // no directory: memory only
    if (!file.is_open()) {
        std::error_code ignored;  // a failed open below reports it
        std::filesystem::create_directories(dataDirectory, ignored);
        file.open(filePath, std::ios::app);
    }
    if (file.is_open()) {
        file << line << '\n';
        file.flush();
    }
    if (file.is_open() && file) return {};
    fileFailed = true;
    return "[analytics] cannot write " + filePath.string() + "; events are kept in memory only";
}

std::vector<std::string> AnalyticsService::Events() const {
    std::lock_guard lock(mutex);
    return events.ToVector();
}

bool AnalyticsService::HasEvent(std::string_view name) const {
    std::lock_guard lock(mutex);
    return std::find(events.begin(), events.end(), name) != events.end();
}

void AnalyticsService::Clear() {
    std::lock_guard lock(mutex);
    events.clear();
}

}  // namespace furrow
