#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace furrow {

/// Crash reports: one JSON record {"fatal","message","exception"?,"keys","time"} written to a
/// crash file, either when the process terminates (uncaught exception, std::terminate) or on
/// request. Safe to use from any thread.
class CrashReporter {
public:
    CrashReporter() = default;
    /// Stops this reporter from writing on termination if it is the installed one.
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    /// Sets or replaces a key written with every record.
    void SetCustomKey(std::string key, std::string value);
    /// The keys set so far.
    std::map<std::string, std::string> CustomKeys() const;

    /// How a termination record is classed: fatal, or not (the start state). The process ends either way.
    void SetReportUncaughtExceptionsAsFatal(bool fatal) { uncaughtAsFatal = fatal; }
    /// Whether termination records are classed fatal.
    bool ReportsUncaughtExceptionsAsFatal() const { return uncaughtAsFatal; }

    /// Makes this the reporter that, on std::terminate, writes its record to crashFile and then
    /// aborts (through the handler installed before, if any). Call once, at start-up.
    void Install(std::filesystem::path crashFile);
    /// Writes a fatal record with message to the installed crash file now and goes on.
    /// False, with an error line, when not installed or the file cannot be written.
    bool RecordFatal(std::string_view message);

private:
    [[noreturn]] static void OnTerminate();
    std::string Record(bool fatal, std::string_view message, const std::string* exceptionText, bool waitForKeys) const;
    bool WriteFile(const std::string& record) const;

    std::filesystem::path crashFile;  // set before the reporter is published by Install
    std::atomic<bool> uncaughtAsFatal{false};
    mutable std::mutex mutex;  // guards keys
    std::map<std::string, std::string> keys;
};

}  // namespace furrow
