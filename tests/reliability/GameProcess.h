#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/FurrowProcess.h"

namespace furrow::reliability {

/// A house-ad feed on a loopback port nobody listens on: a play stays off the network.
inline constexpr const char* kUnansweredFeed = "http://127.0.0.1:9/feed.xml";

struct GameRun {
    int status = -1;  // exit status, or -1 when it did not exit
    bool killed = false;  // ended by SIGKILL
    double seconds = 0;
    std::string out;
    std::string err;
};

struct RunLimits {
    /// SIGKILL after this many seconds; without it the run is waited for (a stalled one is killed
    /// after a minute).
    std::optional<double> killAfter;
    /// The largest file the run may write, in bytes, as on a full disk. The game itself ignores
    /// SIGXFSZ, so that a write past it fails with EFBIG rather than killing it.
    std::optional<rlim_t> fileSize;
    /// Runs as this user (the caller must be root), for permission bits that root would pass.
    std::optional<uid_t> user;
};

/// Runs the built executable with args (the program name first), its output in files in outDir.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& outDir,
                       RunLimits limits = {}) {
    const std::string out = (outDir / "furrow.out").string(), err = (outDir / "furrow.err").string();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    GameRun run;
    const auto start = std::chrono::steady_clock::now();
    // Only async-signal-safe calls in the child: the tests fork from several threads.
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
        if (limits.fileSize) {
            const rlimit size{*limits.fileSize, *limits.fileSize};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
        }
        if (limits.user && (setgid(*limits.user) != 0 || setuid(*limits.user) != 0)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) {
        run.err = "cannot start " + args[0];
        return run;
    }
    const double limit = limits.killAfter.value_or(60.0);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = apptest::ReadAll(out);
    run.err = apptest::ReadAll(err);
    return run;
}

}  // namespace furrow::reliability
