#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshData.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Mesh.h"
#include "engine/render/DepthOnly.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyGradient.h"

namespace engine {
namespace {

constexpr int kMaxPointLights = 4;
constexpr Color kSky{0.58f, 0.76f, 0.93f, 1};
// Without lights of their own, scenes are lit by a sun from above the front left and a soft sky.
constexpr Vector3 kDefaultSunDirection{0.35f, -1.0f, 0.45f};
constexpr Color kDefaultAmbient{0.36f, 0.36f, 0.4f, 1};

// One shader in several builds: PER_PIXEL works the light out for every pixel; without it, for every
// vertex (the cheaper fallback), with only the sun's shadow looked up per pixel. SHADOWS looks the sun's
// shadow up and POINT_LIGHTS adds up to four point lights; software rendering runs both sides of every
// branch, so what a frame does not need is left out of the build rather than switched off by a uniform.
// All light with the sun, an ambient light that is a little brighter from above than from below, and a
// faint rim of light along edges that face away from the camera.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform mat4 uWorldToShadow;
uniform float uShadowOffset;
uniform int uTwoSided;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
#ifdef PER_PIXEL
out vec3 vWorld;
out vec3 vNormal;
#else
uniform int uLit;
out vec3 vLight;
out vec3 vSun;
#endif
vec3 Facing(vec3 n, vec3 world) {
    n = normalize(n);
    return uTwoSided == 1 && dot(n, uEye - world) < 0.0 ? -n : n;
}
LIGHTING
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vec3 n = Facing(uNormalMatrix * aNormal, world.xyz);
    // Looked up a little off the surface, along its normal, so that it does not shadow itself.
    vShadow = (uWorldToShadow * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#ifdef PER_PIXEL
    vWorld = world.xyz;
    vNormal = n;
#else
    vLight = vec3(1.0);
    vSun = vec3(0.0);
    if (uLit == 1) {
        vLight = Ambient(n) + Points(n, world.xyz) + Rim(n, world.xyz);
        vSun = Sun(n);
    }
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
#ifdef PER_PIXEL
uniform vec3 uEye;
in vec3 vWorld;
in vec3 vNormal;
LIGHTING
#else
in vec3 vLight;
in vec3 vSun;
#endif
out vec4 fragColor;
// Two filtered lookups a texel and a half apart across the diagonal: an edge about three texels soft.
float Lit() {
#ifdef SHADOWS
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
    float d = uShadowTexel * 0.75;
    return 0.5 * (texture(uShadowMap, vShadow + vec3(-d, -d, 0.0)) + texture(uShadowMap, vShadow + vec3(d, d, 0.0)));
#else
    return 1.0;
#endif
}
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
#ifdef PER_PIXEL
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 sun = Sun(n);
        light = Ambient(n) + Points(n, vWorld) + Rim(n, vWorld);
        if (dot(sun, sun) > 0.0) light += sun * Lit();
    }
#else
    vec3 light = vLight + vSun * Lit();
#endif
    fragColor = vec4(base.rgb * light + uEmission, base.a);
}
)";

// Shared by both builds, in whichever stage works the light out.
const char* const kLighting = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPositions[4];
uniform vec3 uPointColors[4];
vec3 Ambient(vec3 n) { return uAmbient * (0.85 + 0.15 * n.y); }
vec3 Sun(vec3 n) { return uSunColor * max(dot(n, -uSunDirection), 0.0); }
vec3 Points(vec3 n, vec3 world) {
    vec3 sum = vec3(0.0);
#ifdef POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositions[i].xyz - world;
        float fade = clamp(1.0 - length(toLight) / uPointPositions[i].w, 0.0, 1.0);
        sum += uPointColors[i] * max(dot(n, normalize(toLight)), 0.0) * fade * fade;
    }
#endif
    return sum;
}
vec3 Rim(vec3 n, vec3 world) {
    float facing = 1.0 - max(dot(n, normalize(uEye - world)), 0.0);
    return uAmbient * (0.35 * facing * facing * facing * (1.0 - max(n.y, 0.0)));
}
)";

// A build of the lit shader: the version line, the build's switches, and the shared lighting code where
// the stage asks for it.
std::string Build(const char* stage, int variant) {
    const bool perPixel = variant & SceneRenderer::kPerPixel;
    std::string source = std::string("#version 330 core\n") + (perPixel ? "#define PER_PIXEL 1\n" : "") +
                         (variant & SceneRenderer::kShadowed ? "#define SHADOWS 1\n" : "") +
                         (variant & SceneRenderer::kPointLit ? "#define POINT_LIGHTS 1\n" : "") + stage;
    const bool here = perPixel == (stage == kFragmentShader);
    source.replace(source.find("LIGHTING"), 8, here ? kLighting : "");
    return source;
}

Color Scaled(const Light& light) {
    return light.color * light.intensity;
}

}  // namespace

struct SceneRenderer::Item {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;  ///< one of the renderer's; each of them is an item
    const GpuMesh* mesh = nullptr;       ///< nullptr: `dynamic` holds its triangles
    MeshData dynamic;
    Matrix4x4 model;
    Matrix4x4 normalMatrix;  ///< rotation times inverse scale, for normals
    bool blended = false;
    bool lit = true;
    bool cull = true;
    bool castsShadow = false;
    float distance = 0;  ///< metres from the camera, for the drawing order
};

struct SceneRenderer::Lights {
    const Light* sun = nullptr;
    Vector3 direction;
    Color sunColor;
    Color ambient;
    std::vector<const Light*> points;
};

SceneRenderer::LitProgram::LitProgram(int variant, std::string& error)
    : program(Build(kVertexShader, variant).c_str(), Build(kFragmentShader, variant).c_str(), error),
      model(program.Uniform("uModel")),
      normalMatrix(program.Uniform("uNormalMatrix")),
      uvTransform(program.Uniform("uUvTransform")),
      color(program.Uniform("uColor")),
      emission(program.Uniform("uEmission")),
      lit(program.Uniform("uLit")),
      twoSided(program.Uniform("uTwoSided")) {}

// Every part is made, in this order, until one fails.
SceneRenderer::SceneRenderer(std::string& error) {
    const auto make = [&error](auto& part, auto&&... args) {
        if (error.empty()) part = std::make_unique<std::remove_reference_t<decltype(*part)>>(args..., error);
    };
    for (int variant = 0; variant < kVariants; ++variant) make(lit_[variant], variant);
    make(depth_);
    make(shadows_);
    make(frame_);
    make(sky_);
}

SceneRenderer::~SceneRenderer() = default;

const GpuMesh* SceneRenderer::SolidMesh(const MeshRenderer& renderer) {
    if (const Mesh* mesh = renderer.DrawnMesh()) {
        // By handle: a mesh made at run time may take the place of one that is gone.
        const ObjectHandle handle = mesh->Handle();
        auto [it, added] = meshes_.try_emplace({handle.index, handle.generation});
        if (added) {
            it->second = std::make_unique<GpuMesh>();
            it->second->Upload(FlatShaded(*mesh));
        }
        return it->second.get();
    }
    if (renderer.shape == PrimitiveShape::None) return nullptr;
    const Vector3 s = renderer.size;
    auto [it, added] = primitives_.try_emplace({static_cast<int>(renderer.shape), s.x, s.y, s.z});
    if (added) {
        it->second = std::make_unique<GpuMesh>();
        it->second->Upload(BuildPrimitive(renderer.shape, s));
    }
    return it->second->Empty() ? nullptr : it->second.get();
}

SceneRenderer::Lights SceneRenderer::FindLights(const GraphicsSystem& graphics, const Camera& camera) {
    Lights lights;
    Color ambient{0, 0, 0, 1};
    bool hasAmbient = false;
    for (const Light* light : graphics.Lights()) {
        if (light->lightType == LightType::Directional && !lights.sun) lights.sun = light;
        if (light->lightType == LightType::Ambient) {
            ambient = ambient + Scaled(*light);
            hasAmbient = true;
        }
        // A point light turned down to nothing adds nothing, and leaving it out spares every pixel the sum.
        const Color c = Scaled(*light);
        if (light->lightType == LightType::Point && light->range > 0 && c.r + c.g + c.b > 0)
            lights.points.push_back(light);
    }
    const Vector3 eye = camera.transform()->Position();
    std::sort(lights.points.begin(), lights.points.end(), [&](const Light* a, const Light* b) {
        return Distance(a->transform()->Position(), eye) < Distance(b->transform()->Position(), eye);
    });
    if (lights.points.size() > kMaxPointLights) lights.points.resize(kMaxPointLights);
    lights.direction = lights.sun ? lights.sun->transform()->Forward() : kDefaultSunDirection.Normalized();
    lights.sunColor = lights.sun ? Scaled(*lights.sun) : Color{0.7f, 0.68f, 0.62f, 1};
    lights.ambient = hasAmbient ? ambient : kDefaultAmbient;
    return lights;
}

void SceneRenderer::SetLights(const GlProgram& program, const Lights& lights) {
    glUniform3f(program.Uniform("uSunDirection"), lights.direction.x, lights.direction.y, lights.direction.z);
    glUniform3f(program.Uniform("uSunColor"), lights.sunColor.r, lights.sunColor.g, lights.sunColor.b);
    glUniform3f(program.Uniform("uAmbient"), lights.ambient.r, lights.ambient.g, lights.ambient.b);
    glUniform1i(program.Uniform("uPointCount"), static_cast<int>(lights.points.size()));
    std::vector<float> positions, colors;
    for (const Light* light : lights.points) {
        const Vector3 p = light->transform()->Position();
        const Color c = Scaled(*light);
        positions.insert(positions.end(), {p.x, p.y, p.z, light->range});
        colors.insert(colors.end(), {c.r, c.g, c.b});
    }
    const auto count = static_cast<GLsizei>(lights.points.size());
    if (count == 0) return;
    glUniform4fv(program.Uniform("uPointPositions"), count, positions.data());
    glUniform3fv(program.Uniform("uPointColors"), count, colors.data());
}

void SceneRenderer::DrawItem(const LitProgram& p, const Item& item) {
    const Material plain;
    const Material& m = item.material ? *item.material : plain;
    const Color color = m.DrawnColor();
    const Color emission = m.Emission();
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    const float* n = item.normalMatrix.m;
    const float normal3[9] = {n[0], n[1], n[2], n[4], n[5], n[6], n[8], n[9], n[10]};
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal3);
    glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    glUniform4f(p.color, color.r, color.g, color.b, color.a);
    glUniform3f(p.emission, emission.r, emission.g, emission.b);
    glUniform1i(p.lit, item.lit && m.lit ? 1 : 0);
    glUniform1i(p.twoSided, item.cull ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture.Get()));
    if (item.cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (item.blended)
        glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (item.mesh) {
        item.mesh->Draw();
        return;
    }
    dynamic_.Upload(item.dynamic);
    dynamic_.Draw();
}

std::vector<SceneRenderer::Item> SceneRenderer::Collect(const GraphicsSystem& graphics, const Camera& camera) {
    const Transform& eye = *camera.transform();
    const Vector3 eyePosition = eye.Position();
    std::vector<Item> items;
    for (Renderer* renderer : graphics.Renderers()) {
        Item item;
        item.renderer = renderer;
        const Transform& t = *renderer->transform();
        if (auto* solid = dynamic_cast<MeshRenderer*>(renderer)) {
            item.mesh = SolidMesh(*solid);
            if (!item.mesh) continue;
            const Vector3 scale = t.LossyScale();
            item.model =
                Matrix4x4::TRS(t.Position(), t.Rotation(), scale) * Matrix4x4::Translate(solid->center);
            const auto inverse = [](float v) { return v != 0 ? 1 / v : 0; };
            item.normalMatrix = Matrix4x4::Rotate(t.Rotation()) *
                                Matrix4x4::Scale({inverse(scale.x), inverse(scale.y), inverse(scale.z)});
            item.cull = !solid->DrawnMesh();
            item.castsShadow = solid->castShadows;
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            item.dynamic = skinned->PosedMesh();
            if (item.dynamic.indices.empty()) continue;
        } else {
            const Vector3 right = eye.Right();
            const Vector3 up = eye.Up();
            if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
                const Vector3 axis = t.Forward();
                const bool view = line->alignment == LineAlignment::View;
                RibbonStyle style{line->startWidth, line->endWidth, &line->colorGradient, line->textureMode};
                item.dynamic = BuildRibbon(line->WorldPoints(), style,
                                           [&](Vector3 p) { return view ? eyePosition - p : axis * -1.0f; });
            } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
                RibbonStyle style{trail->startWidth, trail->endWidth, &trail->colorGradient,
                                  LineTextureMode::Stretch};
                item.dynamic =
                    BuildRibbon(trail->DrawnPoints(), style, [&](Vector3 p) { return eyePosition - p; });
            } else if (auto* particles = dynamic_cast<ParticleEffect*>(renderer)) {
                item.dynamic =
                    particles->Billboards(right, up);  // in world space, whatever the simulation space
            }
            if (item.dynamic.indices.empty()) continue;
            item.blended = true;
            item.lit = false;
            item.cull = false;
        }
        item.distance = Distance(t.Position(), eyePosition);
        // The overlays draw over the same surface after the first material, in order; only the first
        // casts the shadow.
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            Item drawn = i + 1 < renderer->MaterialCount() ? item : std::move(item);
            drawn.material = renderer->GetMaterial(i);
            drawn.blended = drawn.blended || (drawn.material && drawn.material->blend != BlendMode::Opaque);
            drawn.castsShadow = drawn.castsShadow && i == 0 && !drawn.blended;
            items.push_back(std::move(drawn));
        }
    }
    // Opaque near to far, so that the depth test spares the hidden parts of farther ones.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        return a.blended ? a.distance > b.distance : a.distance < b.distance;
    });
    return items;
}

// The depth of every opaque solid, so that the lit pass shades each pixel once, for the nearest surface.
void SceneRenderer::DrawDepth(std::vector<Item>::const_iterator begin, std::vector<Item>::const_iterator end,
                              const Matrix4x4& viewProjection) {
    depth_->Begin(viewProjection);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (auto it = begin; it != end; ++it)
        if (it->mesh) depth_->Draw(*it->mesh, it->model, it->cull);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::DrawShadows(const std::vector<Item>& items, const Lights& lights, const Camera& camera) {
    shadows_->Fit(camera, lights.direction);
    shadows_->Begin();
    for (const Item& item : items)
        if (item.castsShadow) shadows_->DrawCaster(*item.mesh, item.model);
    shadows_->End();
}

// Order: the sun's shadow map, then into the frame (the off-screen one when smoothing or in a look): the
// opaque solids, the sky where none is, the blended ones; last the smoothed or graded copy to the window.
void SceneRenderer::Draw(const GraphicsSystem* graphics, const Camera* camera, const PostProcessVolume* look,
                         int width, int height, const RenderSettings& settings) {
    std::vector<Item> items;
    Lights lights;
    if (graphics && camera) {
        items = Collect(*graphics, *camera);
        lights = FindLights(*graphics, *camera);
    }
    const bool shadowed = settings.shadows && lights.sun && lights.sun->shadows;
    if (shadowed) DrawShadows(items, lights, *camera);
    std::string error;
    const bool graded = look && look->ChangesPicture();
    const bool smoothed = (settings.antialiasing || graded) && frame_->Begin(width, height, error);
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const int variant = (settings.perPixelLighting ? kPerPixel : 0) | (shadowed ? kShadowed : 0) |
                            (lights.points.empty() ? 0 : kPointLit);
        const LitProgram& p = *lit_[variant];
        const Vector3 eye = camera->transform()->Position();
        const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        const auto begin = [&] {
            p.program.Use();
            glUniform1i(p.program.Uniform("uTexture"), 0);
            glUniform1i(p.program.Uniform("uShadowMap"), 1);
            glUniformMatrix4fv(p.program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
            glUniformMatrix4fv(p.program.Uniform("uWorldToShadow"), 1, GL_FALSE, shadows_->WorldToMap().m);
            glUniform1f(p.program.Uniform("uShadowTexel"), 1.0f / ShadowMap::kSize);
            glUniform1f(p.program.Uniform("uShadowOffset"), shadows_->TexelSize() * 1.5f);
            glUniform3f(p.program.Uniform("uEye"), eye.x, eye.y, eye.z);
            SetLights(p.program, lights);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadows_->Texture());
            glActiveTexture(GL_TEXTURE0);
        };
        glEnable(GL_DEPTH_TEST);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        const auto blended = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.blended; });
        // Off the fast path for plain shading (light per vertex, no shadows, no smoothing), shading is
        // the cost: the depth goes first so that each pixel is shaded once. Less-or-equal lets the lit
        // pass meet that depth, and an overlay the surface drawn before it.
        if (settings.perPixelLighting || shadowed || smoothed) DrawDepth(items.begin(), blended, viewProjection);
        glDepthFunc(GL_LEQUAL);
        begin();
        for (auto it = items.begin(); it != blended; ++it) DrawItem(p, *it);
        glDepthFunc(GL_LESS);
        sky_->Draw(viewProjection, eye);
        begin();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (auto it = blended; it != items.end(); ++it) DrawItem(p, *it);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    if (smoothed)
        frame_->Resolve(settings.antialiasing, look, camera ? camera->nearClipPlane : 0.3f,
                        camera ? camera->farClipPlane : 1000.0f);
}

}  // namespace engine
