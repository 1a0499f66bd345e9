#include "platform/AnalyticsService.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"

namespace furrow {
namespace {

/// The length of file up to and with its last line end: a run killed in mid-write may leave a
/// last line without its end, which the next event would turn into one garbled line.
std::uintmax_t WholeLinesLength(const std::filesystem::path& file, std::uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    char chunk[4096];
    for (std::uintmax_t end = size; end > 0 && in;) {
        const std::uintmax_t begin = end > sizeof chunk ? end - sizeof chunk : 0;
        in.seekg(std::streamoff(begin));
        in.read(chunk, std::streamsize(end - begin));
        for (std::uintmax_t i = end - begin; in && i > 0; --i)
            if (chunk[i - 1] == '\n') return begin + i;
        end = begin;
    }
    return 0;
}

/// Cuts a torn last line off file; returns the warning to log, or nothing.
std::string CutTornLastLine(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return {};
    const std::uintmax_t whole = WholeLinesLength(file, size);
    if (whole == size) return {};
    std::filesystem::resize_file(file, whole, ec);
    if (ec) return "[analytics] cannot cut the torn last line of " + file.string() + ": " + ec.message();
    return "[analytics] dropped a torn last line (" + std::to_string(size - whole) + " bytes) of " + file.string();
}

}  // namespace

// The parameter has been moved from by the time filePath is built, so the path is taken from the
// member, which is declared first.
AnalyticsService::AnalyticsService(std::filesystem::path dataDirectory)
    : dataDirectory(std::move(dataDirectory)), filePath(this->dataDirectory / "analytics.jsonl") {}

// Destroying a std::thread that is still joinable ends the program, and the worker also uses this
// object.
AnalyticsService::~AnalyticsService() { WaitForDependencyCheck(); }

void AnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> onComplete) {
    assert(worker.get_id() != std::this_thread::get_id());
    // Assigning to a joinable std::thread would terminate, so the previous check is joined first;
    // called from onComplete, this would be the worker joining itself.
    WaitForDependencyCheck();
    worker = std::thread([this, onComplete = std::move(onComplete)] {
        const auto status = dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::Unavailable;
        if (!onComplete) return;
        // An exception leaving a thread's function would end the whole program.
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
    std::string warning;
    std::string failure;
    {
        std::lock_guard lock(mutex);
        events.push_back(std::string(name));
        failure = AppendLine(line, warning);
    }
    if (!warning.empty()) Debug::LogWarning(warning);
    Debug::Log("[analytics] " + std::string(name));
    if (!failure.empty()) Debug::LogError(failure);
}

std::string AnalyticsService::AppendLine(const std::string& line, std::string& warning) {
    if (fileFailed || dataDirectory.empty()) return {};  // no directory: memory only
    errno = 0;
    if (!file.is_open()) {
        std::error_code ignored;  // a failed open below reports it
        std::filesystem::create_directories(dataDirectory, ignored);
        // Opening a FIFO for writing waits for a reader, for ever.
        const auto type = std::filesystem::status(filePath, ignored).type();
        if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket) {
            fileFailed = true;
            return "[analytics] cannot write " + filePath.string() +
                   " (not a regular file); events are kept in memory only";
        }
        warning = CutTornLastLine(filePath);
        errno = 0;
        file.open(filePath, std::ios::app);
    }
    if (file.is_open()) {
        file << line << '\n';
        file.flush();
    }
    if (file.is_open() && file) return {};
    // The stream keeps no reason of its own; the failed call's errno is the best there is.
    const int reason = errno;
    fileFailed = true;
    const std::string why = reason ? std::string(" (") + std::strerror(reason) + ")" : "";
    return "[analytics] cannot write " + filePath.string() + why + "; events are kept in memory only";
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
