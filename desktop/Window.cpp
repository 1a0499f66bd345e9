#include "desktop/Window.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "desktop/KeyMap.h"
#include "desktop/RenderProfile.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/ImageDecoder.h"
#include "platform/SimulatedAdNetwork.h"

namespace furrow::desktop {
namespace {
constexpr Color kAdClose{0.85f, 0.85f, 0.85f, 1};
constexpr Color kAdText{1, 1, 1, 1};

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

bool Window::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool usable = SDL_GetNumVideoDisplays() > 0 && driver != "offscreen" && driver != "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

Window::Window(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), feed_(engine, options_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("SDL cannot start its video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlFailure("the window cannot be opened");
    }
    context_ = SDL_GL_CreateContext(window_);
    try {
        if (!context_) throw SdlFailure("no OpenGL 3.3 core context");
        if (epoxy_gl_version() < 33) throw std::runtime_error("OpenGL 3.3 is not available");
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        scene_ = std::make_unique<SceneRenderer>();
        ui_ = std::make_unique<UiRenderer>();
    } catch (...) {
        ui_.reset();
        scene_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    SetIcon();
    // Typed text reaches a focused input field as the keyboard layout gives it.
    SDL_StartTextInput();
    Resized();
}

Window::~Window() {
    // The GL objects belong to this window's context, whichever was made current since.
    SDL_GL_MakeCurrent(window_, context_);
    ui_.reset();
    scene_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetIcon() {
    std::ifstream in(options_.icon, std::ios::binary);
    if (options_.icon.empty() || !in) return;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    std::shared_ptr<Texture2D> image = ImageDecoder::Decode(bytes, ImageLimits{}, error);
    if (!image) {
        Debug::LogWarning("[desktop] the window icon " + options_.icon.string() + " cannot be read: " + error);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::Resized() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    feed_.Apply(InputEvent::Resized(width_, height_));
}

Vector2 Window::ToScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1;
    float sy = h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy};
}

void Window::ToWindow(Vector2 screen, int& x, int& y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    x = static_cast<int>(screen.x * static_cast<float>(w) / static_cast<float>(width_));
    y = static_cast<int>((static_cast<float>(height_) - screen.y) * static_cast<float>(h) / static_cast<float>(height_));
}

bool Window::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_ && !engine_.application().quitRequested;
}

void Window::Handle(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    active_ = false;
                    feed_.Apply(InputEvent::Blur());
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: active_ = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: KeyDown(e.key.keysym.sym, e.key.repeat != 0); break;
        case SDL_KEYUP: FeedKey(Kind::KeyUp, e.key.keysym.sym); break;
        case SDL_TEXTINPUT: feed_.Apply(InputEvent::Typed(e.text.text)); break;
        case SDL_MOUSEMOTION: feed_.Apply(InputEvent::Pointer(Kind::PointerMove, ToScreen(e.motion.x, e.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            feed_.Apply(InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerPress : Kind::PointerRelease,
                                            ToScreen(e.button.x, e.button.y)));
            break;
        default: break;
    }
}

void Window::FeedKey(InputEvent::Kind kind, int sdlKey) {
    if (KeyCode key = EngineKey(sdlKey); key != KeyCode::None) feed_.Apply(InputEvent::Key(kind, key));
}

// The window keeps fullscreen and the screenshot key; everything else is the game's input.
void Window::KeyDown(int sdlKey, bool repeat) {
    if (sdlKey == SDLK_F11 && !repeat) {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Not every window manager (or none, on a virtual display) gives the old size back.
        if (full) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        return;
    }
    if (sdlKey == SDLK_F12 && !repeat) {
        screenshotAsked_ = true;
        return;
    }
    FeedKey(repeat ? InputEvent::Kind::KeyRepeat : InputEvent::Kind::KeyDown, sdlKey);
}

void Window::Draw() {
    SDL_GL_MakeCurrent(window_, context_);
    DrawList list = DrawList::Of(engine_);
    scene_->Draw(list, width_, height_, RenderProfile::ForQuality(engine_.application().qualityLevel));
    ui_->Begin(width_, height_);
    const bool caret = (SDL_GetTicks() / 500) % 2 == 0;
    for (const DrawnCanvas& canvas : list.canvases) ui_->DrawCanvas(canvas, feed_.pointer().state(caret));
    DrawAdPlaceholder();
    ui_->End();
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        WriteF12Screenshot();
    }
}

void Window::DrawAdPlaceholder() {
    if (!options_.ads) return;
    const FullScreenAd* ad = options_.ads->ShownAd();
    if (!ad) return;
    Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    ui_->Fill(screen, Window::kAdBackdrop);
    float size = static_cast<float>(height_) / 18;
    ui_->DrawText("Advertisement", {0, screen.height / 2, screen.width, size * 1.5f}, size, kAdText);
    ui_->DrawText(std::string(AdKindName(ad->Kind())), {0, screen.height / 2 - size * 1.5f, screen.width, size * 1.5f},
                  size * 0.6f, kAdText);
    Rect close = InputFeed::AdCloseRect(width_, height_);
    ui_->Fill(close, kAdClose);
    ui_->DrawText("X", close, close.height * 0.6f, Window::kAdBackdrop);
}

FramePixels Window::ReadPixels() const {
    FramePixels frame;
    frame.width = width_;
    frame.height = height_;
    frame.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(frame.rgba.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&bottomUp[(height_ - 1 - y) * row], row, &frame.rgba[y * row]);
    // The frame is opaque whatever alpha the UI's blending left in the buffer.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return frame;
}

void Window::WriteF12Screenshot() {
    if (options_.screenshotDir.empty()) {
        Debug::LogWarning("[desktop] no data directory to write the screenshot into");
        return;
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = options_.screenshotDir / ("furrow-" + std::string(stamp) + ".png");
    if (WritePng(file, ReadPixels())) Debug::Log("[desktop] screenshot " + file.string());
    else Debug::LogError("[desktop] the screenshot cannot be written to " + file.string());
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace furrow::desktop
