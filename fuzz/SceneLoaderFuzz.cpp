// Scene text of any shape through the loader, with the game's component types registered as a
// run registers them and the shipped asset catalog loaded, so that fields reach their codecs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace {
furrow::Engine& FuzzEngine() {
    static furrow::Engine* engine = [] {
        furrow::Debug::SetEcho(false);
        furrow::RegisterGameTypesOnce();
        auto* e = new furrow::Engine();
        e->assets().Load(FURROW_CONTENT_DIR "/assets.json");
        return e;
    }();
    return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    furrow::Engine& engine = FuzzEngine();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto scene = furrow::SceneLoader::Parse(text, "Fuzz.json", -1, error, engine);
    // A refused file always says why.
    if (!scene && error.empty()) __builtin_trap();
    furrow::Debug::ClearCapture();
    return 0;
}
