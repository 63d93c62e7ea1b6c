// What the game asks of the system around it: opening an address (a store page, a web page), ending the
// program (a Quit button: the window closes at the end of the frame; headless runs only note it), and
// keeping the screen from dimming (logged; a desktop has nothing to change). In an interactive window the
// desktop's opener ("platform.opener", xdg-open by default) is started with the address as its only
// argument, never through a shell; headless runs only record the address. Either way it goes into the
// run record and the log.
#pragma once

#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/World.h"

namespace engine {

class Application : public WorldService {
  public:
    explicit Application(World& world);
    static Application& Get();

    /// Only http, https and store links ("market://") are opened; anything else, an empty address
    /// included, is refused with a warning. True when the address was opened.
    static bool OpenURL(std::string_view url);
    /// The screen never dims while the game runs.
    static void KeepScreenAwake();

    /// A window takes the player's input: addresses go to the desktop and the platform stand-ins
    /// answer through it rather than from their settings.
    static bool IsInteractive();
    static void SetInteractive(bool interactive);

    static void Quit();
    static bool QuitRequested();
    bool Requested() const { return quit_; }

  private:
    void ReapOpeners();

    bool interactive_ = false;
    bool quit_ = false;
    std::vector<pid_t> openers_;  ///< started and not yet reaped
};

}  // namespace engine
