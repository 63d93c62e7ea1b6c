// The cut-scene directors of a world, ticked once per frame after the late updates and before the tweens
// (frame phase AfterLateUpdate, order 5), in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class CutsceneDirector;

class CutsceneSystem : public WorldService {
  public:
    explicit CutsceneSystem(World& world);
    static CutsceneSystem& Get();

    void Add(CutsceneDirector* director);
    void Remove(CutsceneDirector* director);

  private:
    void Tick();

    std::vector<CutsceneDirector*> directors_;
};

}  // namespace engine
