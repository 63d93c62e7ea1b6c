// The 3D view drawn off screen first and then copied to the window, smoothed on the way: staircase edges
// are blended along their direction (in the manner of FXAA), and a thin dark outline is drawn where an
// object stands in front of something farther away, so that small props read against the floor. A
// post-processing volume's look is applied on the way too: exposure, contrast, saturation, colour filter
// and vignette.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"

namespace engine {

class PostProcessVolume;

class FrameTarget {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shader does not build.
    explicit FrameTarget(std::string& error);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Makes the off-screen frame the one drawn into, at the window's size.
    bool Begin(int width, int height, std::string& error);
    /// Draws the frame into the window's, smoothed when `smooth`, in the look of `look` (none when
    /// nullptr) when that changes the picture; `nearPlane` and `farPlane` give depths in metres.
    void Resolve(bool smooth, const PostProcessVolume* look, float nearPlane, float farPlane);

    /// The copy's builds, by what it does: bits of a variant (0 copies the frame as it is).
    enum Variant { kSmooth = 1, kGraded = 2, kVariants = 4 };

  private:
    void Release();

    std::array<std::unique_ptr<GlProgram>, kVariants> programs_;
    GpuMesh screen_;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
