// The size of the game's screen in pixels, which cameras take their aspect from and screen-space input
// is measured in, its density, and whether it fills the display. Headless runs keep the default 1280 x
// 720; the window sets its own size and follows the full-screen choice.
#pragma once

#include "engine/core/World.h"

namespace engine {

class Screen : public WorldService {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static Screen& Get();
    static int Width();
    static int Height();
    /// Pixels; a size below 1 in either direction is refused with a warning.
    static void SetResolution(int width, int height);
    /// Dots per inch; 0 when unknown. Headless runs take "platform.screen.dpi", the window its display's.
    static float Dpi();
    static void SetDpi(float dpi);
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);

  private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = -1;  ///< not yet read from the settings
    bool fullScreen_ = false;
};

}  // namespace engine
