#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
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

namespace engine {
namespace {

constexpr int kMaxPointLights = 4;
constexpr Color kSky{0.58f, 0.76f, 0.93f, 1};
// Without lights of their own, scenes are lit by a sun from above the front left and a soft sky.
constexpr Vector3 kDefaultSunDirection{0.35f, -1.0f, 0.45f};
constexpr Color kDefaultAmbient{0.36f, 0.36f, 0.4f, 1};

// Light is worked out per vertex: software rendering spends most of a frame in the fragment shader,
// and the game's flat-coloured solids look the same either way.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform int uLit;
uniform int uTwoSided;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPositions[4];
uniform vec3 uPointColors[4];
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vLight = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        if (uTwoSided == 1 && dot(n, uEye - world.xyz) < 0.0) n = -n;
        vLight = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositions[i].xyz - world.xyz;
            float fade = clamp(1.0 - length(toLight) / uPointPositions[i].w, 0.0, 1.0);
            vLight += uPointColors[i] * max(dot(n, normalize(toLight)), 0.0) * fade * fade;
        }
    }
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    fragColor = vec4(base.rgb * vLight + uEmission, base.a);
}
)";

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
    float distance = 0;  ///< metres from the camera, for the drawing order
};

SceneRenderer::SceneRenderer(std::string& error)
    : program_(kVertexShader, kFragmentShader, error), uniforms_{program_.Uniform("uModel"),
                                                                 program_.Uniform("uNormalMatrix"),
                                                                 program_.Uniform("uUvTransform"),
                                                                 program_.Uniform("uColor"),
                                                                 program_.Uniform("uEmission"),
                                                                 program_.Uniform("uLit"),
                                                                 program_.Uniform("uTwoSided")} {}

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

void SceneRenderer::SetLights(const GraphicsSystem& graphics, const Camera& camera) {
    const Light* sun = nullptr;
    Color ambient{0, 0, 0, 1};
    bool hasAmbient = false;
    std::vector<const Light*> points;
    for (const Light* light : graphics.Lights()) {
        if (light->lightType == LightType::Directional && !sun) sun = light;
        if (light->lightType == LightType::Ambient) {
            ambient = ambient + Scaled(*light);
            hasAmbient = true;
        }
        if (light->lightType == LightType::Point && light->range > 0) points.push_back(light);
    }
    const Vector3 eye = camera.transform()->Position();
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return Distance(a->transform()->Position(), eye) < Distance(b->transform()->Position(), eye);
    });
    if (points.size() > kMaxPointLights) points.resize(kMaxPointLights);
    const Vector3 direction = sun ? sun->transform()->Forward() : kDefaultSunDirection.Normalized();
    const Color sunColor = sun ? Scaled(*sun) : Color{0.7f, 0.68f, 0.62f, 1};
    if (!hasAmbient) ambient = kDefaultAmbient;
    glUniform3f(program_.Uniform("uSunDirection"), direction.x, direction.y, direction.z);
    glUniform3f(program_.Uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    glUniform3f(program_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform1i(program_.Uniform("uPointCount"), static_cast<int>(points.size()));
    std::vector<float> positions, colors;
    for (const Light* light : points) {
        const Vector3 p = light->transform()->Position();
        const Color c = Scaled(*light);
        positions.insert(positions.end(), {p.x, p.y, p.z, light->range});
        colors.insert(colors.end(), {c.r, c.g, c.b});
    }
    const auto count = static_cast<GLsizei>(points.size());
    if (count == 0) return;
    glUniform4fv(program_.Uniform("uPointPositions"), count, positions.data());
    glUniform3fv(program_.Uniform("uPointColors"), count, colors.data());
}

void SceneRenderer::DrawItem(const Item& item) {
    const Material plain;
    const Material& m = item.material ? *item.material : plain;
    const Color color = m.DrawnColor();
    const Color emission = m.Emission();
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, item.model.m);
    const float* n = item.normalMatrix.m;
    const float normal3[9] = {n[0], n[1], n[2], n[4], n[5], n[6], n[8], n[9], n[10]};
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, normal3);
    glUniform4f(uniforms_.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    glUniform4f(uniforms_.color, color.r, color.g, color.b, color.a);
    glUniform3f(uniforms_.emission, emission.r, emission.g, emission.b);
    glUniform1i(uniforms_.lit, item.lit && m.lit ? 1 : 0);
    glUniform1i(uniforms_.twoSided, item.cull ? 0 : 1);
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

void SceneRenderer::Draw(const GraphicsSystem* graphics, const Camera* camera, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!graphics || !camera || !program_.Valid()) return;
    const Transform& eye = *camera->transform();
    const Vector3 eyePosition = eye.Position();
    std::vector<Item> items;
    for (Renderer* renderer : graphics->Renderers()) {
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
        // The overlays draw over the same surface after the first material, in order.
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            Item drawn = i + 1 < renderer->MaterialCount() ? item : std::move(item);
            drawn.material = renderer->GetMaterial(i);
            drawn.blended = drawn.blended || (drawn.material && drawn.material->blend != BlendMode::Opaque);
            items.push_back(std::move(drawn));
        }
    }
    // Opaque near to far, so that the depth test spares the hidden parts of farther ones.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        return a.blended ? a.distance > b.distance : a.distance < b.distance;
    });
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glActiveTexture(GL_TEXTURE0);
    SetLights(*graphics, *camera);
    glUniform3f(program_.Uniform("uEye"), eyePosition.x, eyePosition.y, eyePosition.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // an overlay lies exactly on the surface before it
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (const Item& item : items) {
        if (item.blended) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        DrawItem(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
