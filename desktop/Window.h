#pragma once
#include <map>
#include <memory>

#include "desktop/FramePixels.h"
#include "desktop/InputFeed.h"
#include "desktop/KeyHint.h"
#include "desktop/WindowOptions.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

#include <SDL.h>

namespace furrow {
class Engine;
}

namespace furrow::desktop {

class SceneRenderer;
class UiRenderer;

/// The game's window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL events into
/// the engine's input (axes, keys, pointer on the UI, typed text) and draws what the engine's
/// draw list shows. It never steps the engine: the loop (RunWindow) or a test does.
class Window {
public:
    /// Whether a display can be opened (an X11 or Wayland session).
    static bool DisplayAvailable();
    /// Shows `text` in an error box and returns once the player has closed it (a run that
    /// cannot start says why before it quits).
    static void ShowError(const std::string& text);

    /// Opens the window and sets the engine's screen to its size; throws std::runtime_error with
    /// the reason when SDL, GL 3.3 core or the font is not available.
    Window(Engine& engine, WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event; false once the window was closed or the game asked to quit.
    bool HandleEvents();
    /// Draws the frame into the back buffer.
    void Draw();
    /// The back buffer as drawn; call after Draw and before Present.
    FramePixels ReadPixels() const;
    /// Shows the drawn frame (waits for the display's refresh when vsync is on).
    void Present();

    /// Where the window is now, to open it there next time: the size and place it has (or goes
    /// back to) when not fullscreen, and whether it is fullscreen.
    struct Placement {
        int width = 0, height = 0, x = 0, y = 0;
        bool fullscreen = false;
    };
    Placement placement() const;
    /// F11: fullscreen on the window's display, or back to the windowed size and place.
    void ToggleFullscreen();

    /// False between a focus loss (or minimising) and the window's return.
    bool active() const { return active_; }
    bool vsync() const { return vsync_; }
    /// Frame size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// A screen pixel, (0, 0) lower-left, as a window coordinate (0, 0) upper-left: for events.
    void ToWindow(Vector2 screen, int& x, int& y) const;
    SDL_Window* sdl() const { return window_; }
    /// What turns this window's events into the engine's input.
    InputFeed& feed() { return feed_; }
    /// Whether the first play's controls line has been shown.
    bool firstHintShown() const { return hint_.firstShown(); }

    /// The guide's beacon, arrow and distance.
    static constexpr Color kGuide{1, 0.62f, 0.1f, 1};
    /// The full-screen ad placeholder's colour.
    static constexpr Color kAdBackdrop{0.12f, 0.12f, 0.16f, 1};

private:
    void Handle(const SDL_Event& event);
    void KeyDown(SDL_Scancode key, bool repeat);
    /// A key of the game (the window keeps none of its own here) fed as down, repeat or up.
    void FeedKey(InputEvent::Kind kind, KeyCode key);
    void PointerMoved(const SDL_MouseMotionEvent& motion);
    void PointerButton(const SDL_MouseButtonEvent& button);
    void StickMoved(SDL_JoystickID which);
    Vector2 ToScreen(int x, int y) const;
    void Resized();
    bool Fullscreen() const;
    void SetIcon();
    void DrawAdPlaceholder();
    static DrawnRenderer Beacon(Vector3 foot);
    void DrawGuide(const GuideSight& sight);
    /// The controls' line along the bottom.
    void DrawKeyHint();
    void WriteF12Screenshot();

    Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    InputFeed feed_;
    KeyHint hint_;
    int width_ = 0, height_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0, windowedX_ = 0, windowedY_ = 0;  // to go back to from fullscreen
    bool active_ = true;
    bool vsync_ = false;
    bool quit_ = false;
    bool screenshotAsked_ = false;
    bool gamepads_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // the open gamepads, by instance
    Vector2 sticks_[2];                                     // as last fed
    bool dragging_ = false;                                 // the view is being dragged
    Vector2 dragFrom_;
};

}  // namespace furrow::desktop
