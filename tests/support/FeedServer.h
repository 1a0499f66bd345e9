#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/ScratchDir.h"

extern char** environ;

namespace furrow::test {

/// The loopback web server of the tests (tests/feedserver), started on an ephemeral port over a
/// directory of its own and stopped when this goes. Paths choose what it serves or how it misbehaves.
class FeedServer {
public:
    FeedServer() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = FURROW_FEED_SERVER, dir = dir_.path().string();
        char* argv[] = {binary.data(), dir.data(), nullptr};
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* first = fdopen(out[0], "r");
        if (!first || std::fscanf(first, "port %d", &port_) != 1) port_ = 0;
        if (first) std::fclose(first);
        EXPECT_GT(port_, 0) << "the loopback server did not start";
    }
    ~FeedServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    /// "http://127.0.0.1:PORT" followed by path.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Puts a file where /files/NAME serves it ("{{BASE}}" inside becomes the server's address).
    void Write(const std::string& name, const std::string& content) const { dir_.Write(name, content); }

private:
    ScratchDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace furrow::test
