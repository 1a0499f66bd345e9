#include "platform/Debug.h"

#include <cstdio>
#include <mutex>

#include "platform/RecentList.h"

namespace furrow {
namespace {
std::mutex mutex;
RecentList<LogLine> capture{Debug::kCaptureLimit};
bool echo = true;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    capture.push_back({level, std::string(text)});
    // The precision bounds the print, since a string_view need not end in a null.
    if (echo) std::fprintf(stderr, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
}

std::vector<LogLine> Debug::Captured() {
    std::lock_guard lock(mutex);
    return capture.ToVector();
}

std::uint64_t Debug::LinesWritten() {
    std::lock_guard lock(mutex);
    return capture.added();
}

// Matches inside single lines, not across two; an empty text matches as soon as one line exists.
bool Debug::CaptureContains(std::string_view text) {
    std::lock_guard lock(mutex);
    for (const auto& line : capture)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Debug::ClearCapture() {
    std::lock_guard lock(mutex);
    capture.clear();
}

void Debug::SetEcho(bool on) {
    std::lock_guard lock(mutex);
    echo = on;
}

}  // namespace furrow
