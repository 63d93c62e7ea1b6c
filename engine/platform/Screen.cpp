#include "engine/platform/Screen.h"

#include "engine/core/Log.h"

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

}  // namespace engine
