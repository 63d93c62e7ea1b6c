// What the device tells about itself: a unique identifier, and the screen's size and density. The
// identifier is 32 hex digits made once and kept in "device-id" in the persistent data folder. In an
// interactive window it comes from the system's random source; a headless run makes it from the run's
// seed, so runs repeat exactly, and marks it so that the first windowed run replaces it with a real one.
// Every call is logged (the identifier itself is not written to the log).
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

class DeviceInfo : public WorldService {
  public:
    static DeviceInfo& Get();

    static std::string UniqueIdentifier();
    static int ScreenWidth();
    static int ScreenHeight();
    /// Dots per inch, 0 when unknown.
    static float ScreenDpi();

  private:
    std::string id_;
};

}  // namespace engine
