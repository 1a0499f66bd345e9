#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/ScratchDir.h"

namespace furrow::apptest {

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
inline FurrowRun RunFurrow(const std::vector<std::string>& args, const test::ScratchDir& cwd) {
    std::string command = "cd '" + cwd.path().string() + "' && '" FURROW_BINARY "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >furrow.out 2>furrow.err";
    int raw = std::system(command.c_str());
    FurrowRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(cwd.path() / "furrow.out");
    run.err = ReadAll(cwd.path() / "furrow.err");
    return run;
}

}  // namespace furrow::apptest
