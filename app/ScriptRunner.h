#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GameHost.h"

namespace furrow {

/// Runs scenario scripts headless, each file in a fresh host (its own engine, services and, unless
/// --data-dir is given, its own temporary data directory), in order.
class ScriptRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;
    /// The largest script read, in bytes.
    static constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

    /// Results go to out ("N passed, 0 failed", print, sweep counts), failures and errors to err.
    ScriptRunner(HostOptions options, std::ostream& out, std::ostream& err);

    /// Stops at the first failed expectation (1) or script error (2); 0 when every file passed.
    int Run(const std::vector<std::string>& files);

private:
    int RunFile(const std::string& file, int& passed);

    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace furrow
