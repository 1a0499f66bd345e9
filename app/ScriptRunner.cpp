#include "ScriptRunner.h"

#include <sstream>

#include "RefResolver.h"
#include "ScriptLine.h"
#include "platform/Debug.h"
#include "platform/TextFile.h"

namespace furrow {

ScriptRunner::ScriptRunner(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int ScriptRunner::Run(const std::vector<std::string>& files) {
    int passed = 0;
    for (const std::string& file : files)
        if (int status = RunFile(file, passed); status != kPassed) return status;
    out_ << passed << " passed, 0 failed\n";
    return kPassed;
}

int ScriptRunner::RunFile(const std::string& file, int& passed) {
    std::string why;
    auto text = ReadTextFile(file, kMaxScriptBytes, why);
    if (!text) {
        err_ << file << ": cannot be read: " << why << "\n";
        return kScriptError;
    }
    std::istringstream in(*text);
    int number = 0;
    try {
        Debug::ClearCapture();  // before the host starts: its own lines (a damaged store) count too
        GameHost host(options_, HostMode::Scenario);
        RefResolver refs(host.engine());
        ScriptContext context{host, refs, std::filesystem::path(file).parent_path(), out_, 0, nullptr};
        for (std::string line; std::getline(in, line);) {
            ++number;
            ScriptArgs args;
            if (const ScriptCommand* command = ParseScriptLine(line, args)) command->run(context, args);
        }
        passed += context.passed;
        return kPassed;
    } catch (const ExpectationFailed& e) {
        err_ << file << ":" << number << ": " << e.what() << "\n";
        return kExpectationFailed;
    } catch (const std::exception& e) {
        err_ << file << ":" << number << ": " << e.what() << "\n";
        return kScriptError;
    }
}

}  // namespace furrow
