// What the front end asks of the device: open an address in the system browser, quit, keep the screen
// from dimming. Until the platform layer offers these, each call is logged and an opened address goes
// into the run record, so headless runs and tests see what happened.
#pragma once

#include <string>

namespace Lume {

/// Only http, https and store links ("market://") are opened; anything else is refused with a warning.
void OpenAddress(const std::string& url);
void QuitApplication();
void KeepScreenAwake();

}  // namespace Lume
