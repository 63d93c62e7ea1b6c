// How much work the 3D view spends on each frame. The defaults are the game's look; slow machines can
// turn the costly parts off one by one.
#pragma once

namespace engine {

struct RenderSettings {
    /// Light worked out for every pixel; off, for every vertex (cheaper, flatter on large faces).
    bool perPixelLighting = true;
    /// The sun's shadows.
    bool shadows = true;
    /// Smoothed edges and the dark outline around objects that stand in front of others.
    bool antialiasing = true;
};

}  // namespace engine
