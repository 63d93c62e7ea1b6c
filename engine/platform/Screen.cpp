/*
 * Stores the size, density and full-screen choice that other modules set and read through the
 * current world's service. Nothing here touches a window: the code that owns one copies its size
 * in and acts on the full-screen flag.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

Screen& Screen::Get() {
    return World::Current().Service<Screen>();
}

int Screen::Width() {
    return Get().width_;
}

int Screen::Height() {
    return Get().height_;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warningf("Screen: refused the resolution {} x {}", width, height);
        return;
    }
    Screen& screen = Get();
    screen.width_ = width;
    screen.height_ = height;
}

float Screen::Dpi() {
    Screen& screen = Get();
    // Negative means not yet looked up. SetDpi stores 0 or more, so a density set before the first
    // read keeps the setting from being consulted.
    if (screen.dpi_ < 0) screen.dpi_ = static_cast<float>(Settings::Number("platform.screen.dpi", 0));
    return screen.dpi_;
}

void Screen::SetDpi(float dpi) {
    Get().dpi_ = dpi > 0 ? dpi : 0;
}

bool Screen::FullScreen() {
    return Get().fullScreen_;
}

void Screen::SetFullScreen(bool fullScreen) {
    Get().fullScreen_ = fullScreen;
}

}  // namespace engine
