// The windowed game loop: frames of the real clock, paced to the target frame rate (60 when the game
// sets none), until the window is closed.
#pragma once

namespace engine {

class Display;
class World;

/// Runs frames until the display asks to quit.
void RunWindowedFrames(World& world, const Display& display);

}  // namespace engine
