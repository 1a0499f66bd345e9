#pragma once
#include <cstddef>
#include <cstdint>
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
/// The latest kCaptureLimit lines are kept in a capture that tests and scenario scripts read (a
/// whole game's run writes a few hundred); safe from any thread.
class Debug {
public:
    static constexpr std::size_t kCaptureLimit = 10000;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// The kept lines written since the start or the last ClearCapture, oldest first.
    static std::vector<LogLine> Captured();
    /// Lines written since the start, dropped and cleared ones included: a reader that noted the
    /// count before finds the newer lines at the end of Captured().
    static std::uint64_t LinesWritten();
    static bool CaptureContains(std::string_view text);
    static void ClearCapture();
    /// Whether lines are echoed to stderr (on by default).
    static void SetEcho(bool echo);
};

}  // namespace furrow
