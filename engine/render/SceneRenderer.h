// Draws the main camera's view of the 3D scene: every enabled renderer (solids, posed figures, lines,
// trails, particle effects) with each of its materials, lit by the first directional light (the sun,
// which casts shadows), the ambient lights and up to four point lights nearest the camera; opaque
// surfaces first, near to far, the sky gradient behind them, then the blended ones from far to near,
// and last the edges smoothed and outlined, and the picture given the active post-processing look, on
// the way to the window. Its settings turn the costly parts
// off for slow machines.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
class DepthOnly;
class FrameTarget;
class GraphicsSystem;
class Mesh;
class MeshRenderer;
class PostProcessVolume;
class Renderer;
class ShadowMap;
class SkyGradient;
struct Matrix4x4;

class SceneRenderer {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shaders do not build.
    explicit SceneRenderer(std::string& error);
    ~SceneRenderer();

    /// Clears the frame and draws the scene in the look of `look` (none when nullptr); without a camera
    /// or renderers only the clear colour shows.
    void Draw(const GraphicsSystem* graphics, const Camera* camera, const PostProcessVolume* look, int width,
              int height, const RenderSettings& settings);
    TextureCache& Textures() { return textures_; }

    /// The lit shader's builds, by what they work out: bits of a variant.
    enum Variant { kPerPixel = 1, kShadowed = 2, kPointLit = 4, kVariants = 8 };

  private:
    struct Item;
    struct Lights;
    /// A build of the lit shader with the uniforms set for every item, looked up once.
    struct LitProgram {
        LitProgram(int variant, std::string& error);
        GlProgram program;
        GLint model, normalMatrix, uvTransform, color, emission, lit, twoSided;
    };

    std::vector<Item> Collect(const GraphicsSystem& graphics, const Camera& camera);
    static Lights FindLights(const GraphicsSystem& graphics, const Camera& camera);
    static void SetLights(const GlProgram& program, const Lights& lights);
    void DrawDepth(std::vector<Item>::const_iterator begin, std::vector<Item>::const_iterator end,
                   const Matrix4x4& viewProjection);
    void DrawShadows(const std::vector<Item>& items, const Lights& lights, const Camera& camera);
    /// The mesh to draw for a solid, from the cache; nullptr when it draws nothing.
    const GpuMesh* SolidMesh(const MeshRenderer& renderer);
    void DrawItem(const LitProgram& program, const Item& item);

    std::array<std::unique_ptr<LitProgram>, kVariants> lit_;
    std::unique_ptr<DepthOnly> depth_;
    std::unique_ptr<ShadowMap> shadows_;
    std::unique_ptr<FrameTarget> frame_;
    std::unique_ptr<SkyGradient> sky_;
    TextureCache textures_;
    std::map<std::tuple<int, float, float, float>, std::unique_ptr<GpuMesh>> primitives_;
    std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<GpuMesh>> meshes_;  ///< by mesh handle
    GpuMesh dynamic_;
};

}  // namespace engine
