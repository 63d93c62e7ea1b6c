#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gl.h"

namespace engine {
ShadowMap::ShadowMap(std::string& error) : caster_(error) {
    if (!error.empty()) return;
    glGenTextures(1, &map_);
    glBindTexture(GL_TEXTURE_2D, map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared on sampling, each lookup filtered over its four nearest texels: a soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        error = "the shadow map's framebuffer is not complete";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (map_) glDeleteTextures(1, &map_);
}

// The square covers a sphere around the near part of the camera's view, so its size does not change as
// the camera turns; its centre moves in whole texels of the sun's view.
void ShadowMap::Fit(const Camera& camera, Vector3 sunDirection) {
    const Transform& eye = *camera.transform();
    const float tanY = camera.TanHalfFov();
    const float tanX = tanY * Camera::Aspect();
    const float far = std::min(kDistance, camera.farClipPlane);
    const float half = far / 2;
    const Vector3 corner{tanX * far, tanY * far, far};
    const float radius = std::sqrt(corner.x * corner.x + corner.y * corner.y + half * half);
    Vector3 centre = eye.Position() + eye.Forward() * half;

    const Vector3 light = sunDirection.Normalized();
    const Vector3 up = std::abs(light.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Quaternion rotation = Quaternion::LookRotation(light, up);
    texel_ = 2 * radius / kSize;
    Vector3 local = Inverse(rotation) * centre;
    local.x = std::floor(local.x / texel_) * texel_;
    local.y = std::floor(local.y / texel_) * texel_;
    centre = rotation * local;

    const Matrix4x4 view = Matrix4x4::Rotate(Inverse(rotation)) * Matrix4x4::Translate(-centre);
    viewProjection_ = Matrix4x4::Ortho(-radius, radius, -radius, radius, -kBehind, radius) * view;
    worldToMap_ = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * viewProjection_;
}

void ShadowMap::Begin() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Pushed a little away from the sun, so that lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    caster_.Begin(viewProjection_);
}

// Both faces: thin and open solids cast shadows too.
void ShadowMap::DrawCaster(const GpuMesh& mesh, const Matrix4x4& model) {
    caster_.Draw(mesh, model, false);
}

void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace engine
