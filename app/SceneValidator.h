#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace furrow {

class GameObject;

/// The problems found in one scene file, each as "file: object path: what is wrong", in the
/// order they were found.
class SceneProblems {
public:
    explicit SceneProblems(std::string file) : file_(std::move(file)) {}
    /// A problem at `object` (the scene root "/" when null).
    void Add(const GameObject* object, const std::string& what);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string file_;
    std::vector<std::string> lines_;
};

/// Checks a loaded scene against what its components need: every reference set and of the
/// kind its code uses, list lengths, click lists and the operations called later; in a gameplay
/// scene also the nine level chains (zones, markers, task texts, child slots, items to cut and
/// tiles to pass). The scene need not be live. `together` are the scenes checked with it (itself
/// included), where a list that must match another scene's list finds it.
std::vector<std::string> ValidateScene(const Scene& scene, const std::string& file,
                                       const std::vector<const Scene*>& together = {});

/// A scene file as loaded: the scene, or the loader's error line.
struct SceneFile {
    std::string file;
    std::unique_ptr<Scene> scene;
    std::string loadError;
};

/// Checks the files together: each file's load error or its problems, by file name and then in
/// the order found.
std::vector<std::string> ValidateScenes(const std::vector<SceneFile>& files);

}  // namespace furrow
