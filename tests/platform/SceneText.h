#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace furrow::test {

/// Makes the engine load every scene from `text` (a scene file's content, named `file` in
/// errors); a text that does not load fails the test with the loader's error line.
inline void LoadScenesFromText(Engine& engine, std::string text, std::string file) {
    engine.SetSceneSource([&engine, text, file](const std::string&, int index) {
        std::string error;
        auto scene = SceneLoader::Parse(text, file, index, error, engine);
        EXPECT_NE(scene, nullptr) << error;
        return scene;
    });
}

}  // namespace furrow::test
