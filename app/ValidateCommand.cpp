#include "ValidateCommand.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "SceneValidator.h"
#include "platform/SceneLoader.h"

namespace furrow {
namespace {
/// The shipped scenes in build order.
constexpr const char* kBuildList[] = {"Consent", "MainMenu", "GamePlay"};

struct FileProblems {
    std::string file;
    std::vector<std::string> lines;
};
}  // namespace

int RunValidate(const HostOptions& options, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    // A scenario host: registered types and the asset catalog, a throw-away data directory.
    GameHost host(options, HostMode::Scenario, ClockKind::Virtual);
    std::vector<std::filesystem::path> paths;
    for (const std::string& f : files) paths.emplace_back(f);
    if (paths.empty())
        for (const char* name : kBuildList) paths.push_back(host.contentDir() / "scenes" / (std::string(name) + ".json"));

    // All files load first, so that lists which must match across scenes find each other.
    std::vector<FileProblems> found;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<const Scene*> loaded;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string error;
        scenes.push_back(SceneLoader::Load(paths[i], static_cast<int>(i), error));
        found.push_back({paths[i].filename().string(), {}});
        if (scenes.back()) loaded.push_back(scenes.back().get());
        else found.back().lines.push_back(error);
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (scenes[i]) found[i].lines = ValidateScene(*scenes[i], found[i].file, loaded);
    std::stable_sort(found.begin(), found.end(),
                     [](const FileProblems& a, const FileProblems& b) { return a.file < b.file; });
    std::size_t problems = 0;
    for (const FileProblems& f : found) {
        for (const std::string& line : f.lines) out << line << "\n";
        problems += f.lines.size();
    }
    err << "furrow validate: " << paths.size() << (paths.size() == 1 ? " scene, " : " scenes, ") << problems
        << (problems == 1 ? " problem\n" : " problems\n");
    return problems == 0 ? 0 : 1;
}

}  // namespace furrow
