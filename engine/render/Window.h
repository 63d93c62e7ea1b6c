// The desktop window with its OpenGL 3.3 core context. A hidden window on the offscreen video driver
// draws just the same, which is how screenshots are made without a display.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Fernwhist";
    int width = 1280;  ///< pixels
    int height = 720;
    /// Offscreen: no display needed and nothing shown (screenshots, tests).
    bool offscreen = false;
};

class Window {
  public:
    /// The window, or nullptr with the reason in `error` (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Whether a window can be shown here: a display is named and SDL's video can start on it.
    static bool DisplayAvailable();

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Takes the size the window has now (after a resize event).
    void RefreshSize();
    /// Shows what was drawn.
    void Present();
    /// Fills the display (at the desktop's resolution) or goes back to a window.
    void SetFullScreen(bool fullScreen);
    bool FullScreen() const { return fullScreen_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
};

}  // namespace engine
