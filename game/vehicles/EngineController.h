// The glow of a set of engine flames (a rocket on the party's cake stand, a jet's exhaust): while the W
// key is held the glow rises, otherwise it falls, each flame up to its own brightest.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class ParticleEffect;
class Registry;
}  // namespace engine

namespace Assets::Scripts::Engine {

class EngineController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    static constexpr float SpeedIntencity = 1;  ///< per second, the glow's rise and fall
    std::vector<engine::Ref<engine::ParticleEffect>> EngineParticleSystems;
    /// Per effect (same index), the highest glow it may reach, 0..1.
    std::vector<float> MaxParticleSystemsAlpha;
    std::vector<engine::Ref<engine::Material>> _enginePsMaterials;
    float _speed = 0;  ///< glow level, 0..1
    bool _isButtonHold = false;

    void Start() override;
    void Update() override;

  private:
    void UpdateColors();
};

}  // namespace Assets::Scripts::Engine
