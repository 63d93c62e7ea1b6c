/*
 * Runs a window as two phases of the world's frame. PollEvents turns SDL events into input, screen
 * size and the quit flag; Render draws the scene, the debug lines and then the UI, gathers OpenGL
 * errors, reads pixels back for screenshots and presents. Open creates the window first and then
 * the renderers that live in its context. Both phases return at once while window_ is null, so the
 * constructor can register them before Open. Without takeInput_ the window leaves the world's
 * input and screen size alone.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugLinePass.h"
#include "engine/render/Gl.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Input order 0: before the UI's pointer pass (100), which reads what the window fed.
Display::Display(World& world) : world_(world) {
    world.AddPhase(FrameWork::WindowEvents, [this] { PollEvents(); });
    world.AddPhase(FrameWork::Rendering, [this] { Render(); });
}

Display::~Display() {
    // The renderers' objects belong to the window's context, which goes last.
    ui_.reset();
    lines_.reset();
    scene_.reset();
}

bool Display::Open(const WindowOptions& options, bool takeInput, std::string& error) {
    error.clear();
    window_ = Window::Open(options, error);
    if (!window_) return false;
    scene_ = std::make_unique<SceneRenderer>(error);
    // Each step runs while error is still empty, so the first failure's message is the one the
    // caller gets.
    if (error.empty()) lines_ = std::make_unique<DebugLinePass>(error);
    if (error.empty())
        ui_ = std::make_unique<UiRenderer>(scene_->Textures(), world_.Service<AssetDatabase>().AssetsDir(),
                                           error);
    if (!error.empty()) {
        // A failure partway undoes all of it, the renderers before the window, and IsOpen() is
        // false again.
        ui_.reset();
        lines_.reset();
        scene_.reset();
        window_.reset();
        return false;
    }
    // The costly parts of the 3D view, which a slow machine's settings turn off.
    const RenderSettings defaults;
    settings_.perPixelLighting = Settings::Bool("render.perPixelLighting", defaults.perPixelLighting);
    settings_.shadows = Settings::Bool("render.shadows", defaults.shadows);
    settings_.antialiasing = Settings::Bool("render.antialiasing", defaults.antialiasing);
    takeInput_ = takeInput;
    if (takeInput_) {
        Screen::SetResolution(window_->Width(), window_->Height());
        float dpi = 0;
        // SDL returns 0 on success. Otherwise SetDpi is skipped, and Screen::Dpi can still take
        // its value from the settings.
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
        // An offscreen window (tests, screenshots) is no desktop to open addresses on.
        if (!options.offscreen) Application::SetInteractive(true);
    }
    return true;
}

int Display::Width() const {
    return window_ ? window_->Width() : 0;
}
int Display::Height() const {
    return window_ ? window_->Height() : 0;
}

void Display::RequestScreenshot(double gameTime, std::string file) {
    pending_.push_back({gameTime, std::move(file)});
}

bool Display::QuitRequested() const {
    const Application* app = world_.FindService<Application>();
    return quit_ || (app && app->Requested());
}

void Display::ToggleFullScreenOnKeys(const SDL_Event& event) {
    // A held key sends repeated key-down events, which would flip full screen back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    // Changes the stored choice alone; ApplyFullScreen brings the window in line at the end of
    // PollEvents.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
        Screen::SetFullScreen(!Screen::FullScreen());
}

// Asked once per change: a window that cannot fill the display (offscreen) stays as it is.
void Display::ApplyFullScreen() {
    if (Screen::FullScreen() == fullScreenApplied_) return;
    fullScreenApplied_ = Screen::FullScreen();
    window_->SetFullScreen(fullScreenApplied_);
    // The size is taken from the window after the switch, so the screen follows what the window
    // reports.
    if (takeInput_) Screen::SetResolution(window_->Width(), window_->Height());
}

void Display::PollEvents() {
    if (!window_) return;
    Input* input = takeInput_ ? &world_.Service<Input>() : nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (takeInput_) ToggleFullScreenOnKeys(event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Done before the size is passed to the screen and to Handle below, so both work with
            // the new one.
            window_->RefreshSize();
            if (input) Screen::SetResolution(window_->Width(), window_->Height());
        }
        if (input) input_.Handle(event, *input, window_->Width(), window_->Height());
    }
    if (input) input_.Apply(*input);
    // After the loop, so two presses in one poll cancel out and leave the window alone. A choice
    // made by game code through Screen is picked up here too.
    if (takeInput_) ApplyFullScreen();
}

void Display::Render() {
    if (!window_) return;
    const int width = window_->Width();
    const int height = window_->Height();
    const CameraSystem* cameras = world_.FindService<CameraSystem>();
    scene_->Draw(world_.FindService<GraphicsSystem>(), Camera::Main(), cameras ? cameras->ActiveVolume() : nullptr,
                 width, height, settings_);
    // Without a main camera there is no view to project the lines with, so they are skipped.
    if (const DebugLines* lines = world_.FindService<DebugLines>(); lines && Camera::Main())
        lines_->Draw(*lines, *Camera::Main());
    // A scene that failed to load leaves the problems on screen rather than an empty view.
    const SceneManager* scenes = world_.FindService<SceneManager>();
    static const std::vector<std::string> kNone;
    // The UI gets the screen's size, not the window's: the two can differ when takeInput_ is
    // false.
    ui_->Draw(world_.FindService<UiSystem>(), Screen::Width(), Screen::Height(),
              scenes ? scenes->LoadErrors() : kNone);
    // glGetError hands out one recorded error per call, so it is read until none is left;
    // leftovers would show up as the next frame's. An error repeated each frame is stored once and
    // does not grow the list.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError())
        if (std::find(glErrors_.begin(), glErrors_.end(), code) == glErrors_.end()) glErrors_.push_back(code);
    const double now = world_.GetClock().gameTime;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which still
        // counts as reaching 1.0.
        if (it->gameTime > now + 1e-9) {
            ++it;
            continue;
        }
        std::string error;
        if (WritePng(it->file, width, height, ReadFramePixels(width, height), error))
            written_.push_back(it->file);
        else
            errors_.push_back(error);
        // Removed after a failure as well, so a file that cannot be written is tried and reported
        // once. erase returns the next request, which is why the loop header does not advance.
        it = pending_.erase(it);
    }
    if (keepFrames_) lastFrame_ = ReadFramePixels(width, height);
    // Comes after the pixel reads, because a buffer swap leaves the back buffer's contents
    // undefined.
    window_->Present();
}

}  // namespace engine
