#include "desktop/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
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
constexpr Color kHintBackdrop{0, 0, 0, 0.6f};
constexpr Color kGuideBackdrop{0, 0, 0, 0.55f};

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

bool Window::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool usable = SDL_GetNumVideoDisplays() > 0 && driver != "offscreen" && driver != "dummy";
    // SDL counts the starts of a subsystem, so this undoes the one above and leaves a window that
    // is already open alone.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

void Window::ShowError(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Furrow", text.c_str(), nullptr);
}

Window::Window(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), feed_(engine, options_), hint_(options_.keyHint) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("SDL cannot start its video");
    // Without a gamepad subsystem the keyboard and mouse still play.
    gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int width = std::max(options_.width, WindowOptions::kMinWidth);
    const int height = std::max(options_.height, WindowOptions::kMinHeight);
    const bool placed = options_.x && options_.y;
    window_ = SDL_CreateWindow(options_.title.c_str(), placed ? *options_.x : SDL_WINDOWPOS_CENTERED,
                               placed ? *options_.y : SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
        if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    SetIcon();
    SDL_SetWindowMinimumSize(window_, WindowOptions::kMinWidth, WindowOptions::kMinHeight);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    if (options_.fullscreen) ToggleFullscreen();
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
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    // The half pixel aims at the centre of the pixel clicked. With a window of 800 x 600 and a
    // high-DPI frame of 1600 x 1200, the event at (10, 20) becomes 10.5 * 2 = 21 and 1200 - 20.5 *
    // 2 = 1159.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy};
}

void Window::ToWindow(Vector2 screen, int& x, int& y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Undoes ToScreen by cutting off the half: with the same sizes as there, (21, 1159) gives 10.5
    // and 20.5, so (10, 20).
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
        case SDL_KEYDOWN: KeyDown(e.key.keysym.scancode, e.key.repeat != 0); break;
        case SDL_KEYUP: FeedKey(Kind::KeyUp, EngineKey(e.key.keysym.scancode)); break;
        case SDL_TEXTINPUT: feed_.Apply(InputEvent::Typed(e.text.text)); break;
        case SDL_MOUSEMOTION: PointerMoved(e.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: PointerButton(e.button); break;
        case SDL_MOUSEWHEEL: feed_.Apply(InputEvent::Moved(Kind::Zoom, e.wheel.preciseY)); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto pad = pads_.find(e.cdevice.which); pad != pads_.end()) {
                SDL_GameControllerClose(pad->second);
                pads_.erase(pad);
                // A pulled gamepad lets go of its sticks.
                feed_.Apply(InputEvent::StickAt(0, {}));
                feed_.Apply(InputEvent::StickAt(1, {}));
            }
            break;
        case SDL_CONTROLLERAXISMOTION: StickMoved(e.caxis.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            FeedKey(e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp,
                    EngineKey(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
            break;
        default: break;
    }
}

void Window::FeedKey(InputEvent::Kind kind, KeyCode key) {
    if (key != KeyCode::None) feed_.Apply(InputEvent::Key(kind, key));
}

void Window::PointerMoved(const SDL_MouseMotionEvent& motion) {
    const Vector2 at = ToScreen(motion.x, motion.y);
    if (!dragging_) {
        feed_.Apply(InputEvent::Pointer(InputEvent::Kind::PointerMove, at));
        return;
    }
    feed_.Apply(InputEvent::Moved(InputEvent::Kind::Look, at.x - dragFrom_.x));
    dragFrom_ = at;
}

// The right button drags the view anywhere; the left one where it is pressed on no control.
void Window::PointerButton(const SDL_MouseButtonEvent& button) {
    const Vector2 at = ToScreen(button.x, button.y);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_RIGHT || (button.button == SDL_BUTTON_LEFT && dragging_ && !down)) {
        dragging_ = down;
        dragFrom_ = at;
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    if (down && !(options_.ads && options_.ads->ShownAd()) && !UiPointer::Under(at, DrawList::Of(engine_))) {
        dragging_ = true;
        dragFrom_ = at;
    }
    feed_.Apply(InputEvent::Pointer(down ? InputEvent::Kind::PointerPress : InputEvent::Kind::PointerRelease, at));
}

void Window::StickMoved(SDL_JoystickID which) {
    auto pad = pads_.find(which);
    if (pad == pads_.end()) return;
    auto axis = [&](SDL_GameControllerAxis a) {
        constexpr float kDeadZone = 0.2f;
        float v = static_cast<float>(SDL_GameControllerGetAxis(pad->second, a)) / 32767.0f;
        if (std::abs(v) < kDeadZone) return 0.0f;
        return std::clamp((v - std::copysign(kDeadZone, v)) / (1 - kDeadZone), -1.0f, 1.0f);
    };
    // SDL's sticks point +y down; the game's up is forward.
    const Vector2 left{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    const Vector2 right{axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)};
    if (left.x != sticks_[0].x || left.y != sticks_[0].y) feed_.Apply(InputEvent::StickAt(0, sticks_[0] = left));
    if (right.x != sticks_[1].x || right.y != sticks_[1].y) feed_.Apply(InputEvent::StickAt(1, sticks_[1] = right));
}

bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullscreen() {
    const bool full = Fullscreen();
    if (!full) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager (a bare X server) nobody resizes the window: it is done here, on
    // both ways, so the drawable and the layout always match the screen.
    if (full) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    } else {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            if (w != display.w || h != display.h) {
                SDL_SetWindowPosition(window_, display.x, display.y);
                SDL_SetWindowSize(window_, display.w, display.h);
            }
        }
    }
    Resized();
}

Window::Placement Window::placement() const {
    Placement p{windowedWidth_, windowedHeight_, windowedX_, windowedY_, Fullscreen()};
    if (!p.fullscreen) {
        SDL_GetWindowSize(window_, &p.width, &p.height);
        SDL_GetWindowPosition(window_, &p.x, &p.y);
    }
    return p;
}

// The window keeps fullscreen and the screenshot key; everything else is the game's input.
void Window::KeyDown(SDL_Scancode key, bool repeat) {
    if (key == SDL_SCANCODE_F11 && !repeat) {
        ToggleFullscreen();
        return;
    }
    if (key == SDL_SCANCODE_F12 && !repeat) {
        screenshotAsked_ = true;
        return;
    }
    FeedKey(repeat ? InputEvent::Kind::KeyRepeat : InputEvent::Kind::KeyDown, EngineKey(key));
}

void Window::Draw() {
    SDL_GL_MakeCurrent(window_, context_);
    DrawList list = DrawList::Of(engine_);
    const std::optional<GuideMark> mark = options_.guide && list.camera ? options_.guide() : std::nullopt;
    if (mark) list.renderers.push_back(Beacon(mark->target));
    scene_->Draw(list, width_, height_, RenderProfile::ForQuality(engine_.application().qualityLevel));
    ui_->Begin(width_, height_);
    const bool caret = (SDL_GetTicks() / 500) % 2 == 0;
    for (const DrawnCanvas& canvas : list.canvases) ui_->DrawCanvas(canvas, feed_.DrawnState(caret));
    if (mark) DrawGuide(GuideSight::Of(*list.camera, {static_cast<float>(width_), static_cast<float>(height_)}, *mark));
    if (hint_.Due(engine_)) DrawKeyHint();
    DrawAdPlaceholder();
    ui_->End();
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        WriteF12Screenshot();
    }
}

DrawnRenderer Window::Beacon(Vector3 foot) {
    DrawnRenderer beacon;
    beacon.shape = Shape::Cylinder;
    const float h = GuideSight::kBeaconHeight;
    beacon.world = Matrix4x4::TRS(foot + Vector3::up() * (h / 2), Quaternion::identity(), {0.5f, h, 0.5f});
    beacon.color = kGuide;
    return beacon;
}

void Window::DrawGuide(const GuideSight& sight) {
    const float size = std::max(36.0f, static_cast<float>(height_) / 12);
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.0f m", sight.distance);
    if (sight.onScreen) {
        const Rect label{sight.point.x - size, sight.point.y - size * 0.7f, size * 2, size * 0.5f};
        ui_->Fill(label, kGuideBackdrop);
        ui_->DrawText(distance, label, size * 0.36f, kGuide);
        return;
    }
    // One of eight arrows, the nearest to the way: the font draws them all alike.
    static const char* const kArrows[] = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};
    const float turn = std::atan2(sight.direction.y, sight.direction.x) / (2 * std::numbers::pi_v<float>);
    const int octant = (static_cast<int>(std::lround(turn * 8)) % 8 + 8) % 8;
    const Rect badge{sight.point.x - size / 2, sight.point.y - size / 2, size, size};
    ui_->Fill(badge, kGuideBackdrop);
    ui_->DrawText(kArrows[octant], badge, size * 0.7f, kGuide);
    const Rect label{badge.x - size / 2, badge.y - size * 0.5f, size * 2, size * 0.45f};
    ui_->Fill(label, kGuideBackdrop);
    ui_->DrawText(distance, label, size * 0.34f, kGuide);
}

void Window::DrawKeyHint() {
    const float size = std::max(14.0f, static_cast<float>(height_) / 40);
    const Rect strip{0, size * 0.5f, static_cast<float>(width_), size * 2};
    ui_->Fill(strip, kHintBackdrop);
    ui_->DrawText(options_.keyHint.text, strip, size, kAdText);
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
    // GL returns the bottom row first, while rgba is filled from the top: at height 3, row 2 of
    // bottomUp is copied to row 0.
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

// The swap leaves the back buffer's contents undefined, so a frame must be read before it.
void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace furrow::desktop
