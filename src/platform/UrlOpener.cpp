#include "platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/Debug.h"

extern char** environ;

namespace furrow {
namespace {
std::mutex launcherMutex;
UrlOpener::Launcher launcher;  // empty: addresses are logged, nothing starts

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Refused addresses come from scene content or feeds: keep the log line printable.
std::string Printable(std::string_view url) {
    // The limit counts input bytes; an escaped one takes four characters, so the result can be
    // longer.
    constexpr size_t limit = 200;
    std::string text;
    for (unsigned char c : url.substr(0, limit)) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else {
            text += char(c);
        }
    }
    if (url.size() > limit) text += "...";
    return text;
}
}  // namespace

bool UrlOpener::IsAcceptable(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool UrlOpener::OpenUrl(std::string_view url) {
    if (!IsAcceptable(url)) {
        Debug::LogWarning("[url] refused \"" + Printable(url) + "\": not a plain http or https address");
        return false;
    }
    Launcher launch;
    {
        std::lock_guard lock(launcherMutex);
        launch = launcher;
    }
    const std::string address(url);
    if (launch) return launch(address);
    Debug::Log("[url] open " + address);
    return true;
}

void UrlOpener::SetLauncher(Launcher replacement) {
    std::lock_guard lock(launcherMutex);
    launcher = std::move(replacement);
}

UrlOpener::ScopedLauncher::ScopedLauncher(Launcher replacement) {
    std::lock_guard lock(launcherMutex);
    previous_ = std::exchange(launcher, std::move(replacement));
}

UrlOpener::ScopedLauncher::~ScopedLauncher() {
    std::lock_guard lock(launcherMutex);
    launcher = std::move(previous_);
}

bool UrlOpener::LaunchXdgOpen(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv takes pointers to mutable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // No shell is involved, so characters such as & in the address reach the program as they are.
    // The error number is returned, not left in errno.
    const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Debug::LogError(std::string("[url] cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // The browser may outlive the game's frame by minutes: wait for it on a thread of its own.
    std::thread([pid] {
        // Waiting reaps the child, which would otherwise stay a zombie; a wait interrupted by a
        // signal is repeated.
        while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    // True means that the process was started, not that a page opened; its exit status is not
    // looked at.
    return true;
}

}  // namespace furrow
