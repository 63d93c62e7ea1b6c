// Draws the main camera's view of the 3D scene: every enabled renderer (solids, posed figures, lines,
// trails, particle effects) with each of its materials, lit by the first directional light, the ambient
// lights and up to four point lights nearest the camera (worked out per vertex); opaque surfaces first, near
// to far, then the blended ones from far to near. There are no shadows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
class GraphicsSystem;
class Mesh;
class MeshRenderer;
class Renderer;
struct Matrix4x4;

class SceneRenderer {
  public:
    /// Needs the window's OpenGL context current; `error` is set when the shaders do not build.
    explicit SceneRenderer(std::string& error);

    /// Clears the frame and draws the scene; without a camera or renderers only the clear colour shows.
    void Draw(const GraphicsSystem* graphics, const Camera* camera, int width, int height);
    TextureCache& Textures() { return textures_; }

  private:
    struct Item;
    void SetLights(const GraphicsSystem& graphics, const Camera& camera);
    /// The mesh to draw for a solid, from the cache; nullptr when it draws nothing.
    const GpuMesh* SolidMesh(const MeshRenderer& renderer);
    void DrawItem(const Item& item);

    GlProgram program_;
    /// The uniforms set for every item, looked up once.
    struct ItemUniforms {
        GLint model, normalMatrix, uvTransform, color, emission, lit, twoSided;
    } uniforms_;
    TextureCache textures_;
    std::map<std::tuple<int, float, float, float>, std::unique_ptr<GpuMesh>> primitives_;
    std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<GpuMesh>> meshes_;  ///< by mesh handle
    GpuMesh dynamic_;
};

}  // namespace engine
