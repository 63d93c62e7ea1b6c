// The window attached to a world: each frame it takes the window's events as input (before the UI's
// pointer pass), then draws the main camera's view, the frame's debug lines and the UI over it, writes the screenshots that are
// due and shows the frame. Headless worlds never have one, so their runs are the same with or without
// this library. Until it is opened it does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"

namespace engine {

class DebugLinePass;
class SceneRenderer;
class UiRenderer;

class Display : public WorldService {
  public:
    explicit Display(World& world);
    ~Display() override;

    /// Opens the window; `takeInput` makes its events the world's input and lets its size set the
    /// screen's. False with the reason in `error`.
    bool Open(const WindowOptions& options, bool takeInput, std::string& error);
    bool IsOpen() const { return window_ != nullptr; }
    /// Closing the window, the system's quit or the game's (Application::Quit) asks for the end.
    bool QuitRequested() const;

    /// Writes the frame at the first frame whose game time reaches `gameTime` to a PNG file.
    void RequestScreenshot(double gameTime, std::string file);
    /// Screenshots written so far, and the errors of those that could not be.
    const std::vector<std::string>& Written() const { return written_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    /// Keeps a copy of every frame drawn from now on (for tests).
    void KeepFrames(bool keep) { keepFrames_ = keep; }
    /// The last frame kept: red, green, blue, alpha, top row first; empty before one was.
    const std::vector<uint8_t>& LastFrame() const { return lastFrame_; }
    int Width() const;
    int Height() const;
    /// How the 3D view is drawn; changes take effect at the next frame.
    RenderSettings& Settings() { return settings_; }
    /// The kinds of OpenGL error seen while drawing, as codes, each once.
    const std::vector<unsigned>& GlErrors() const { return glErrors_; }

  private:
    void PollEvents();
    /// F11 and Alt+Enter switch full screen on and off.
    void ToggleFullScreenOnKeys(const SDL_Event& event);
    /// Brings the window to the screen's full-screen choice.
    void ApplyFullScreen();
    void Render();

    World& world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<DebugLinePass> lines_;
    std::unique_ptr<UiRenderer> ui_;
    WindowInput input_;
    RenderSettings settings_;
    bool takeInput_ = false;
    bool quit_ = false;
    bool fullScreenApplied_ = false;
    bool keepFrames_ = false;
    std::vector<uint8_t> lastFrame_;
    struct Pending {
        double gameTime;
        std::string file;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> written_;
    std::vector<std::string> errors_;
    std::vector<unsigned> glErrors_;
};

}  // namespace engine
