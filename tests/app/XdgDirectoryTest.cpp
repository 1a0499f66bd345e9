// Where a game run keeps its files, from the environment as the XDG rules read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DataDirectory.h"
#include "GameHost.h"
#include "platform/Debug.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

/// Sets (or, for nullopt, unsets) an environment variable for one test and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(XdgDirectories, AnAbsoluteXdgPathWinsARelativeOneIsIgnored) {
    const std::nullopt_t unset = std::nullopt;
    const struct {
        std::optional<std::string> xdg, home;
        std::optional<fs::path> data, config;  // the expected directories
    } cases[] = {
        {"/xdg", "/home/ann", fs::path("/xdg/furrow"), fs::path("/xdg/furrow")},
        {unset, "/home/ann", fs::path("/home/ann/.local/share/furrow"), fs::path("/home/ann/.config/furrow")},
        {"", "/home/ann", fs::path("/home/ann/.local/share/furrow"), fs::path("/home/ann/.config/furrow")},
        {"relative/xdg", "/home/ann", fs::path("/home/ann/.local/share/furrow"), fs::path("/home/ann/.config/furrow")},
        {"/xdg", unset, fs::path("/xdg/furrow"), fs::path("/xdg/furrow")},
        {unset, unset, unset, unset},
        {"relative/xdg", "", unset, unset},
        {unset, "relative/home", unset, unset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_*=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
        ScopedVariable data("XDG_DATA_HOME", c.xdg), config("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), c.data);
        EXPECT_EQ(DefaultConfigDirectory(), c.config);
    }
}

// Nowhere to keep the store: one line says so, and nothing lands in the working directory.
TEST(XdgDirectories, WithoutADataDirectoryAGameRunPlaysInMemory) {
    test::ScratchDir cwd;
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path());
    {
        ScopedVariable data("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
        Debug::ClearCapture();
        HostOptions options = ShippedContent();
        options.network = false;
        GameHost host(options, HostMode::Game);
        EXPECT_TRUE(host.dataDir().empty());
        host.prefs().SetInt("coin", 1300);
        host.prefs().Save();
        EXPECT_EQ(host.prefs().GetInt("coin"), 1300);
        ASSERT_TRUE(host.engine().LoadSceneNow("Consent"));
        host.engine().RunFrames(10);
    }
    fs::current_path(before);
    const auto lines = Debug::Captured();
    int warnings = 0;
    for (const LogLine& line : lines) warnings += line.text.starts_with("[data] neither XDG_DATA_HOME nor HOME");
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(fs::is_empty(cwd.path()));
}

}  // namespace
}  // namespace furrow
