#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The diagnostic log. Game texts go through unchanged; engine lines carry a "[subsystem] " prefix.
/// Every line is kept in a capture that tests and scenario scripts read; safe from any thread.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Lines written since the start or the last ClearCapture.
    static std::vector<LogLine> Captured();
    static bool CaptureContains(std::string_view text);
    static void ClearCapture();
    /// Whether lines are echoed to stderr (on by default).
    static void SetEcho(bool echo);
};

}  // namespace furrow
