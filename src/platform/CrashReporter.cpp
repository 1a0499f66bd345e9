#include "platform/CrashReporter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"

namespace furrow {
namespace {
std::atomic<CrashReporter*> installed{nullptr};
std::terminate_handler previousHandler = nullptr;
// Registers OnTerminate once per process. A second set_terminate would hand back OnTerminate
// itself as previousHandler, and the handler would then call itself without end.
std::once_flag handlerOnce;
}  // namespace

CrashReporter::~CrashReporter() {
    CrashReporter* self = this;
    // Clears the pointer only if it still names this reporter, so the end of an older one does not
    // uninstall its successor.
    installed.compare_exchange_strong(self, nullptr);
}

void CrashReporter::SetCustomKey(std::string key, std::string value) {
    std::lock_guard lock(mutex);
    keys[std::move(key)] = std::move(value);
}

std::map<std::string, std::string> CrashReporter::CustomKeys() const {
    std::lock_guard lock(mutex);
    return keys;
}

void CrashReporter::Install(std::filesystem::path file) {
    crashFile = std::move(file);
    // The release pairs with the acquire loads in RecordFatal and OnTerminate: a thread that sees
    // the pointer also sees crashFile.
    installed.store(this, std::memory_order_release);
    std::call_once(handlerOnce, [] { previousHandler = std::set_terminate(&CrashReporter::OnTerminate); });
}

bool CrashReporter::RecordFatal(std::string_view message) {
    if (installed.load(std::memory_order_acquire) != this) {
        Debug::LogError("[crash] no crash file installed; dropped: " + std::string(message));
        return false;
    }
    if (WriteFile(Record(true, message, nullptr, true))) return true;
    Debug::LogError("[crash] cannot write " + crashFile.string());
    return false;
}

void CrashReporter::OnTerminate() {
    std::string exceptionText;
    bool hasText = false;
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            exceptionText = error.what();
            hasText = true;
        } catch (...) {
        }
    }
    const std::string_view message = std::current_exception() ? "uncaught exception" : "std::terminate called";
    if (CrashReporter* reporter = installed.load(std::memory_order_acquire)) {
        const auto record = reporter->Record(reporter->uncaughtAsFatal, message, hasText ? &exceptionText : nullptr, false);
        const bool written = reporter->WriteFile(record);
        // Straight to stderr: the log's lock may be held by the thread that is going down.
        std::fprintf(stderr, "[crash] %.*s%s%s; %s %s\n", int(message.size()), message.data(), hasText ? ": " : "",
                     exceptionText.c_str(), written ? "record written to" : "cannot write",
                     reporter->crashFile.c_str());
    }
    // The earlier handler may be null or may return; abort then keeps the [[noreturn]] promise.
    if (previousHandler) previousHandler();
    std::abort();
}

std::string CrashReporter::Record(bool fatal, std::string_view message, const std::string* exceptionText,
                                  bool waitForKeys) const {
    nlohmann::ordered_json record{{"fatal", fatal}, {"message", message}};
    if (exceptionText) record["exception"] = *exceptionText;
    auto keyObject = nlohmann::ordered_json::object();
    // While terminating, the crashing thread itself may hold the lock: give up on the keys rather than hang.
    std::unique_lock lock(mutex, std::defer_lock);
    if (waitForKeys) {
        lock.lock();
    } else {
        // At most 100 tries, 1 ms apart, so roughly 0.1 s; after that the record goes out with an
        // empty "keys" object.
        for (int attempt = 0; attempt < 100 && !lock.try_lock(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (lock.owns_lock())
        for (const auto& [key, value] : keys) keyObject[key] = value;
    record["keys"] = std::move(keyObject);
    record["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Invalid UTF-8 in a message or key is replaced; the strict mode would throw and lose the
    // record.
    return record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool CrashReporter::WriteFile(const std::string& record) const {
    // Written beside and renamed over: a run killed while writing leaves the old record or the new
    // one, never half of one.
    std::filesystem::path partial = crashFile;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << record;
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, crashFile, ec);
    return !ec;
}

}  // namespace furrow
