// A content catalog (assets.json) with fields of the wrong type: every command of the real
// executable still runs, says which field it could not use, and leaves no temporary directory.
#include <gtest/gtest.h>

#include <cstdlib>

#include "reliability/DataFiles.h"
#include "reliability/GameProcess.h"

namespace furrow::reliability {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The shipped content with its catalog changed by `change`.
fs::path ContentWith(const fs::path& dir, const std::function<void(json&)>& change) {
    fs::copy(FURROW_CONTENT_DIR, dir, fs::copy_options::recursive);
    json catalog = json::parse(ReadBytes(dir / "assets.json"));
    change(catalog);
    std::ofstream(dir / "assets.json", std::ios::trunc) << catalog.dump();
    return dir;
}

TEST(HostileContent, ACatalogFieldOfTheWrongTypeIsNamedAndEveryCommandRuns) {
    const struct {
        const char* name;
        std::function<void(json&)> change;
        std::string line;  // after "error: [assets] {dir}/assets.json: "
    } cases[] = {
        {"a clip length as a string", [](json& c) { c["clips"][0]["length"] = "long"; },
         "clips \"ambience_birds\": length: wrong type (string); the default is used"},
        {"a clip file as a number", [](json& c) { c["clips"][0]["file"] = 5; },
         "clips \"ambience_birds\": file: wrong type (number); the default is used"},
        {"states as a string", [](json& c) { c["controllers"][0]["states"] = "Idle"; },
         "controllers \"farmer_walk\": states: wrong type (string); the default is used"},
        {"states as null", [](json& c) { c["controllers"][0]["states"] = nullptr; },
         "controllers \"farmer_walk\": states: wrong type (null); the default is used"},
        {"a texture width as a string", [](json& c) { c["textures"][0] = {{"name", "saari_0"}, {"width", "wide"}}; },
         "textures \"saari_0\": width: wrong type (string); the default is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        const fs::path content = ContentWith(scratch.path() / "content", c.change);
        const fs::path temporary = scratch.path() / "tmp";
        fs::create_directories(temporary);
        setenv("TMPDIR", temporary.c_str(), 1);
        const std::string line = "error: [assets] " + (content / "assets.json").string() + ": " + c.line + "\n";
        const std::vector<std::vector<std::string>> commands = {
            {FURROW_BINARY, "validate", "--content", content.string()},
            {FURROW_BINARY, "autoplay", "--level", "1", "--content", content.string(), "--feed", kUnansweredFeed},
            {FURROW_BINARY, "replay", "--content", content.string(), (scratch.path() / "empty.rec").string()},
        };
        std::ofstream(scratch.path() / "empty.rec")
            << "furrow-recording 1\nseed 1\nlevel 1\nscreen 1280 720\nbegin\nstep 60\n";
        for (const auto& command : commands) {
            SCOPED_TRACE(command[1]);
            GameRun run = RunGame(command, scratch.path());
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
            EXPECT_TRUE(fs::is_empty(temporary)) << "a temporary directory was left behind";
        }
        unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace furrow::reliability
