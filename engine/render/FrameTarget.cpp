#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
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
// every filtered read. SMOOTH and GRADED are separate builds, so that a frame without a look costs
// nothing more and is copied exactly as before.
// Look: exposure as a factor, contrast around mid grey, the colour filter, saturation against the
// brightness, and the vignette darkening toward the corners by the square of the distance from the middle.
const char* const kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform vec2 uPlanes;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform float uVignette;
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
    vec3 color = m;
#ifdef SMOOTH
    float lnw = Luma(texelFetch(uColor, p + ivec2(-1, 1), 0).rgb);
    float lne = Luma(texelFetch(uColor, p + ivec2(1, 1), 0).rgb);
    float lsw = Luma(texelFetch(uColor, p + ivec2(-1, -1), 0).rgb);
    float lse = Luma(texelFetch(uColor, p + ivec2(1, -1), 0).rgb);
    float lm = Luma(m);
    float lowest = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float highest = max(lm, max(max(lnw, lne), max(lsw, lse)));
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
    color = color * (1.0 - 0.45 * edge);
#endif
#ifdef GRADED
    color = (color * uExposure - 0.5) * (1.0 + uContrast) + 0.5;
    color *= uFilter;
    color = mix(vec3(Luma(color)), color, 1.0 + uSaturation);
    vec2 off = vUv * 2.0 - 1.0;
    color *= 1.0 - uVignette * 0.5 * dot(off, off);
    color = clamp(color, 0.0, 1.0);
#endif
    fragColor = vec4(color, 1.0);
}
)";

std::string Build(int variant) {
    return std::string("#version 330 core\n") + (variant & FrameTarget::kSmooth ? "#define SMOOTH 1\n" : "") +
           (variant & FrameTarget::kGraded ? "#define GRADED 1\n" : "") + kFragmentShader;
}

void SetSampling(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

FrameTarget::FrameTarget(std::string& error) {
    for (int variant = 0; variant < kVariants && error.empty(); ++variant)
        programs_[variant] = std::make_unique<GlProgram>(kVertexShader, Build(variant).c_str(), error);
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
    if (!programs_[kVariants - 1] || !programs_[kVariants - 1]->Valid() || width <= 0 || height <= 0) return false;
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

// The look's settings are taken a `weight` of the way from the neutral ones.
void FrameTarget::Resolve(bool smooth, const PostProcessVolume* look, float nearPlane, float farPlane) {
    const PostProcessProfile* profile = look && look->ChangesPicture() ? look->profile.Get() : nullptr;
    const GlProgram& program = *programs_[(smooth ? kSmooth : 0) | (profile ? kGraded : 0)];
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program.Use();
    glUniform1i(program.Uniform("uColor"), 0);
    glUniform1i(program.Uniform("uDepth"), 1);
    glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glUniform2f(program.Uniform("uPlanes"), nearPlane, farPlane);
    if (profile) {
        const float w = std::min(look->weight, 1.0f);
        const Color& f = profile->colorFilter;
        glUniform1f(program.Uniform("uExposure"), std::exp2(w * profile->exposure));
        glUniform1f(program.Uniform("uContrast"), w * profile->contrast);
        glUniform1f(program.Uniform("uSaturation"), w * profile->saturation);
        glUniform3f(program.Uniform("uFilter"), 1 + w * (f.r - 1), 1 + w * (f.g - 1), 1 + w * (f.b - 1));
        glUniform1f(program.Uniform("uVignette"), w * profile->vignetteIntensity);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    screen_.Draw();
}

}  // namespace engine
