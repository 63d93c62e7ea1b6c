// The base of everything drawn in the 3D view (meshes, lines, trails, particle effects): the material
// it is drawn with. While enabled on an active object it is in its world's list of what to draw.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class Registry;

class Renderer : public Behaviour {
  public:
    static void Register(Registry& registry);

    Renderer();
    ~Renderer() override;

    /// Shared with every renderer that names the same asset, until MaterialInstance makes a copy.
    Ref<Material> material;

    /// The renderer's own copy of its material (a plain white one without a material), made on the first
    /// call and kept: changing it changes no other renderer.
    Material* MaterialInstance();

    /// Moves time-based state (trail points, particles) on by a frame; `now` is game time.
    virtual void Advance(double now, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::unique_ptr<Material> instance_;
};

}  // namespace engine
