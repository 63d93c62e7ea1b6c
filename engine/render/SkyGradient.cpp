#include "engine/render/SkyGradient.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gl.h"
#include "engine/render/ScreenTriangle.h"

namespace engine {
namespace {

// At the far plane (depth 1), so that the depth test keeps it behind every solid already drawn.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
out vec2 vClip;
void main() {
    vClip = aPosition.xy;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

// The view ray through the pixel, from the inverse of the camera's matrices; its height picks the colour.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uEye);
    vec3 zenith = vec3(0.36, 0.6, 0.92);
    vec3 horizon = vec3(0.8, 0.9, 0.98);
    vec3 haze = vec3(0.72, 0.8, 0.86);
    vec3 sky = mix(horizon, zenith, pow(clamp(ray.y, 0.0, 1.0), 0.6));
    fragColor = vec4(ray.y >= 0.0 ? sky : mix(horizon, haze, clamp(-ray.y * 4.0, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

SkyGradient::SkyGradient(std::string& error) : program_(kVertexShader, kFragmentShader, error) {
    screen_.Upload(ScreenTriangle());
}

void SkyGradient::Draw(const Matrix4x4& viewProjection, const Vector3& eye) {
    if (!program_.Valid()) return;
    const Matrix4x4 inverse = viewProjection.Inverse();
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
    glUniform3f(program_.Uniform("uEye"), eye.x, eye.y, eye.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    screen_.Draw();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
