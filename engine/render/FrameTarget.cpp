#include "engine/render/FrameTarget.h"

#include "engine/render/Gl.h"
#include "engine/render/ScreenTriangle.h"

namespace engine {
namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Edge blending: where the corners' brightness differs enough, the pixel takes the mean of two samples a
// little way along the edge (the direction from the corners' brightness gradient), unless that mean
// falls outside the neighbourhood's brightness; elsewhere it is copied. Software rendering runs both
// sides of a branch, so the blend is worked out for every pixel and kept to two filtered reads.
// Outline: darkened where the pixel to the right or above is markedly farther away, which marks the near
// side of silhouettes. Plain texel reads wherever filtering is not needed: software rendering pays for
// every filtered read.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform vec2 uPlanes;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// In inverse proportion to the distance from the camera: the ratio of two of them is the ratio of the
// distances, with one division instead of one per depth.
float Nearness(float depth) {
    float span = uPlanes.y - uPlanes.x;
    return uPlanes.y + uPlanes.x + span - 2.0 * span * depth;
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uColor, p, 0).rgb;
    float lnw = Luma(texelFetch(uColor, p + ivec2(-1, 1), 0).rgb);
    float lne = Luma(texelFetch(uColor, p + ivec2(1, 1), 0).rgb);
    float lsw = Luma(texelFetch(uColor, p + ivec2(-1, -1), 0).rgb);
    float lse = Luma(texelFetch(uColor, p + ivec2(1, -1), 0).rgb);
    float lm = Luma(m);
    float lowest = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float highest = max(lm, max(max(lnw, lne), max(lsw, lse)));
    vec3 color = m;
    bool contrasted = highest - lowest > max(0.05, highest * 0.125);
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 along = 0.5 * (texture(uColor, vUv - dir * 0.25).rgb + texture(uColor, vUv + dir * 0.25).rgb);
    float la = Luma(along);
    if (contrasted && la >= lowest && la <= highest) color = along;
    float here = Nearness(texelFetch(uDepth, p, 0).r);
    float farther = Nearness(max(texelFetch(uDepth, p + ivec2(1, 0), 0).r, texelFetch(uDepth, p + ivec2(0, 1), 0).r));
    float edge = smoothstep(0.04, 0.12, here / farther - 1.0);
    fragColor = vec4(color * (1.0 - 0.45 * edge), 1.0);
}
)";

void SetSampling(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

FrameTarget::FrameTarget(std::string& error) : program_(kVertexShader, kFragmentShader, error) {
    screen_.Upload(ScreenTriangle());
}

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::Begin(int width, int height, std::string& error) {
    if (!program_.Valid() || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(GL_LINEAR);
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        SetSampling(GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Release();
            error = "the off-screen frame is not complete";
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void FrameTarget::Resolve(float nearPlane, float farPlane) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glUniform1i(program_.Uniform("uColor"), 0);
    glUniform1i(program_.Uniform("uDepth"), 1);
    glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glUniform2f(program_.Uniform("uPlanes"), nearPlane, farPlane);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    screen_.Draw();
}

}  // namespace engine
