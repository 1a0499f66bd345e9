#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace furrow {

/// Opens web addresses. Only http and https addresses without spaces, control characters or a
/// leading '-' are passed on. How they open is the process's, chosen once at start-up: the game in
/// a window starts the system browser (never through a shell); every other process (headless
/// runs, tests, tools) logs "[url] open ADDRESS" and starts nothing.
class UrlOpener {
public:
    /// Starts the browser for an accepted address; true when it was started.
    using Launcher = std::function<bool(const std::string& url)>;

    /// Opens url; false, with a "[url] ..." line, when it is refused or cannot be started.
    static bool OpenUrl(std::string_view url);
    /// Whether OpenUrl accepts url: http:// or https:// (any case) then a host, no blanks or control characters.
    static bool IsAcceptable(std::string_view url);
    /// Chooses the process's launcher, once at start-up (the window's game: LaunchXdgOpen).
    static void SetLauncher(Launcher launcher);
    /// The browser's launcher: xdg-open with an argument vector, reaped off the caller's thread.
    static bool LaunchXdgOpen(const std::string& url);

    /// Replaces the launcher while it lives (a test recording addresses), then puts back the one before.
    class ScopedLauncher {
    public:
        explicit ScopedLauncher(Launcher launcher);
        ~ScopedLauncher();
        ScopedLauncher(const ScopedLauncher&) = delete;
        ScopedLauncher& operator=(const ScopedLauncher&) = delete;

    private:
        Launcher previous_;
    };
};

}  // namespace furrow
