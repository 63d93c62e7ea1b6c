// What the front end asks of the device besides opening addresses (engine::Application): quit, keep the
// screen from dimming. Until the platform layer offers these, each call is logged, so headless runs and
// tests see what happened.
#pragma once

namespace Lume {

void QuitApplication();
void KeepScreenAwake();

}  // namespace Lume
