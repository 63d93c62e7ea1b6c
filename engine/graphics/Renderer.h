// The base of everything drawn in the 3D view (meshes, lines, trails, particle effects): the materials
// it is drawn with, by index: `material` first, then the overlays, each drawn over the same surface after
// the one before (a glaze, a glow). While enabled on an active object it is in its world's list of what
// to draw.
#pragma once

#include <memory>
#include <vector>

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

    /// Material index 0. Shared with every renderer that names the same asset, until MaterialInstance
    /// makes a copy.
    Ref<Material> material;
    /// Material indices 1 and on.
    std::vector<Ref<Material>> overlayMaterials;

    /// 1 + the overlays.
    int MaterialCount() const { return 1 + static_cast<int>(overlayMaterials.size()); }
    /// The material at an index, nullptr when unset or out of range.
    Material* GetMaterial(int index) const;
    /// Sets the material at an index below MaterialCount; others are ignored.
    void SetMaterial(int index, Material* value);

    /// The renderer's own copy of its material at an index (a plain white one where none is set), made on
    /// the first call and kept: changing it changes no other renderer. nullptr out of range.
    Material* MaterialInstance(int index);
    Material* MaterialInstance() { return MaterialInstance(0); }

    /// Moves time-based state (trail points, particles) on by a frame; `now` is game time.
    virtual void Advance(double now, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Material>* Slot(int index);

    std::vector<std::unique_ptr<Material>> instances_;  ///< by index
};

}  // namespace engine
