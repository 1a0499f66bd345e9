#include <string>

#include "GameHost.h"
#include "ScriptCommand.h"
#include "WindowPlay.h"
#include "desktop/FramePixels.h"
#include "desktop/Window.h"
#include "platform/Engine.h"

// The one command that needs a display: pictures of the game for its documentation.
namespace furrow {

void AddScreenshotCommand(ScriptCommandTable& t) {
    t["screenshot"] = {"FILE", 1, 1, [](ScriptContext& s, const ScriptArgs& a) {
                           if (!s.window) {
                               if (!desktop::Window::DisplayAvailable())
                                   throw ScriptError("screenshot needs a display (try xvfb-run)");
                               desktop::WindowOptions options;
                               options.ads = &s.host.ads();
                               options.buttonKeys = GameButtonKeys();
                               s.window = std::make_shared<desktop::Window>(s.host.engine(), options);
                               // One frame lays the canvases out on the window's screen.
                               s.host.engine().Frame();
                           }
                           s.window->Draw();
                           const bool written = desktop::WritePng(a[0], desktop::Halved(s.window->ReadPixels()));
                           s.window->Present();
                           if (!written) throw ScriptError("cannot write " + a[0]);
                       }};
}

}  // namespace furrow
