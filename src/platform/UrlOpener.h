#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace furrow {

/// Opens web addresses in the system browser. Only http and https addresses without spaces,
/// control characters or a leading '-' are passed on, and never through a shell.
class UrlOpener {
public:
    /// Starts the browser for an accepted address; true when it was started.
    using Launcher = std::function<bool(const std::string& url)>;

    /// Opens url; false, with a "[url] ..." line, when it is refused or cannot be started.
    static bool OpenUrl(std::string_view url);
    /// Whether OpenUrl accepts url: http:// or https:// (any case) then a host, no blanks or control characters.
    static bool IsAcceptable(std::string_view url);
    /// Replaces the launcher (tests record addresses instead of starting a browser); empty restores xdg-open.
    static void SetLauncher(Launcher launcher);
    /// The default launcher: xdg-open with an argument vector, reaped off the caller's thread.
    static bool LaunchXdgOpen(const std::string& url);
};

}  // namespace furrow
