#include "ValidateCommand.h"

#include <filesystem>
#include <memory>

#include "SceneValidator.h"
#include "platform/SceneLoader.h"

namespace furrow {
namespace {
/// The shipped scenes in build order.
constexpr const char* kBuildList[] = {"Consent", "MainMenu", "GamePlay"};
}  // namespace

int RunValidate(const HostOptions& options, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    // A scenario host: registered types and the asset catalog, a throw-away data directory.
    GameHost host(options, HostMode::Scenario);
    std::vector<std::filesystem::path> paths;
    for (const std::string& f : files) paths.emplace_back(f);
    if (paths.empty())
        for (const char* name : kBuildList) paths.push_back(host.contentDir() / "scenes" / (std::string(name) + ".json"));

    // All files load first, so that lists which must match across scenes find each other.
    std::vector<SceneFile> scenes;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SceneFile& f = scenes.emplace_back();
        f.file = paths[i].filename().string();
        f.scene = SceneLoader::Load(paths[i], static_cast<int>(i), f.loadError, host.engine());
    }
    const std::vector<std::string> problems = ValidateScenes(scenes);
    for (const std::string& line : problems) out << line << "\n";
    err << "furrow validate: " << paths.size() << (paths.size() == 1 ? " scene, " : " scenes, ") << problems.size()
        << (problems.size() == 1 ? " problem\n" : " problems\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace furrow
