// The sun's shadow map: how far the sun's light gets along each of its rays, drawn from the sun over a
// square that covers what the camera sees nearby. The lit pass compares a point's distance from the sun
// with the map's to know whether something stands between them.
#pragma once

#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DepthOnly.h"

namespace engine {

class Camera;
class GpuMesh;

class ShadowMap {
  public:
    static constexpr int kSize = 1024;        ///< texels along each side
    static constexpr float kDistance = 18;    ///< metres from the camera that get shadows
    static constexpr float kBehind = 40;      ///< metres toward the sun in which casters still count

    /// Needs the window's OpenGL context current; `error` is set when it cannot be made.
    explicit ShadowMap(std::string& error);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Aims the sun's view (light travelling along `sunDirection`) at what `camera` sees, moved in
    /// whole texels so that shadows keep still while the camera moves.
    void Fit(const Camera& camera, Vector3 sunDirection);
    /// Starts drawing casters into the map; End returns to the frame's target and viewport.
    void Begin();
    void DrawCaster(const GpuMesh& mesh, const Matrix4x4& model);
    void End();

    unsigned Texture() const { return map_; }
    /// World position to map coordinates: x and y across the map and z the depth, each 0..1.
    const Matrix4x4& WorldToMap() const { return worldToMap_; }
    /// Metres one texel covers.
    float TexelSize() const { return texel_; }

  private:
    DepthOnly caster_;
    unsigned framebuffer_ = 0;
    unsigned map_ = 0;
    int previousFramebuffer_ = 0;
    int previousViewport_[4] = {};
    Matrix4x4 viewProjection_;
    Matrix4x4 worldToMap_;
    float texel_ = 0;
};

}  // namespace engine
