// The 3D view's state in a world: the renderers and lights enabled on active objects, in the order they
// were enabled, and the frame step (after the late updates and tweens) that moves trails and particle
// effects on in game time. Headless runs keep all of it, so they behave the same with or without a
// window. Setting it up makes image files (.png, .jpg) loadable as textures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Light;
class Renderer;

class GraphicsSystem : public WorldService {
  public:
    explicit GraphicsSystem(World& world);
    static GraphicsSystem& Get();

    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }

    /// A new seed for a particle effect that starts playing: the same run gives the same particles.
    uint64_t NextSeed() { return ++seeds_; }

  private:
    void Tick();

    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    uint64_t seeds_ = 0;
};

}  // namespace engine
