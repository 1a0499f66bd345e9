#pragma once

// The real window on the shipped scenes, under a virtual X display: the game steps on its fixed
// 1/60 s frame, one step at a time, and events go through SDL's own queue as a player's would.

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "GameHost.h"
#include "SdlEvents.h"
#include "WindowPlay.h"
#include "desktop/Window.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scripts/LevelManges.h"
#include "support/ShippedContent.h"

namespace furrow {

class WindowFixture : public ::testing::Test {
protected:
    GameHost host{ShippedContent(), HostMode::Scenario};
    Engine& engine = host.engine();
    std::unique_ptr<desktop::Window> window;
    desktop::WindowOptions options;

    void SetUp() override {
        options.ads = &host.ads();
        options.buttonKeys = GameButtonKeys();
        window = std::make_unique<desktop::Window>(engine, options);
    }
    void TearDown() override { window.reset(); }

    void StartConsent() { ASSERT_TRUE(engine.LoadSceneNow("Consent")); }
    void StartLevel(int level) {
        LevelManges::Levelnumber = level;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    }

    /// Game time in whole steps, the window's events handled before each.
    void Play(double seconds) {
        for (long long i = 0, n = std::llround(seconds * 60); i < n; ++i) {
            window->HandleEvents();
            engine.Frame();
        }
    }

    /// Handles the window's events until done() holds, for ten seconds at most: the X server
    /// answers a resize or a fullscreen switch in its own time, later on a busy machine.
    void HandleEventsUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            SDL_Delay(10);
            window->HandleEvents();
        }
    }

    desktop::FramePixels Shot() {
        window->Draw();
        desktop::FramePixels frame = window->ReadPixels();
        window->Present();
        return frame;
    }

    GameObject& Object(const std::string& path) {
        for (Scene* scene : engine.loadedScenes())
            if (GameObject* o = scene->Find(path)) return *o;
        throw std::runtime_error("no object " + path);
    }

    /// The drawn widget of `kind` on the object at `path`.
    DrawnWidget Widget(const std::string& path, WidgetKind kind) {
        const GameObject& object = Object(path);
        for (const DrawnCanvas& canvas : DrawList::Of(engine).canvases)
            for (const DrawnWidget& w : canvas.widgets)
                if (w.kind == kind && &w.widget->gameObject() == &object) return w;
        ADD_FAILURE() << "no drawn widget on " << path;
        return {};
    }

    static Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    /// Input pushed onto SDL's queue, as the player's devices would.
    void Mouse(Uint32 type, Vector2 at) { windowtest::PushMouse(*window, type, at); }
    void Click(Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }
    void Key(SDL_Keycode key, bool down) { windowtest::PushKey(*window, key, down); }
    void TypeText(const char* utf8) { windowtest::PushText(*window, utf8); }
};

}  // namespace furrow
