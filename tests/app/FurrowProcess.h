/*
 * Runs the built program from a test and brings back its exit status and output. The shell starts
 * it inside a ScratchDir, and both output streams pass through files there, so a second run in the
 * same directory replaces the first one's files.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace furrow::apptest {

/// A scratch directory for one test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furrow-test-XXXXXX").string();
        // mkdtemp writes the unique ending over the six X characters in place, so it needs a
        // string it may change.
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = path_ / name;
        // Parent folders are made first, so the name may contain subfolders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

struct FurrowRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the built executable with args (each single-quoted) from directory `cwd`.
inline FurrowRun RunFurrow(const std::vector<std::string>& args, const ScratchDir& cwd) {
    std::string command = "cd '" + cwd.path().string() + "' && '" FURROW_BINARY "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >furrow.out 2>furrow.err";
    int raw = std::system(command.c_str());
    FurrowRun run;
    // std::system returns a wait status, not the exit code. If the shell did not exit normally the
    // result is -1, which no exit code can equal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(cwd.path() / "furrow.out");
    run.err = ReadAll(cwd.path() / "furrow.err");
    return run;
}

}  // namespace furrow::apptest
