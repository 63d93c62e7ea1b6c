// A cut-scene clip that makes a surface glow (the birthday cake's icing as its candles light): while it
// plays, the emission colour of one of the bound renderer's materials (or of all of them) blends toward
// the clip's colour by its weight. When the cut-scene stops every material glows as it did before.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneMixer.h"

namespace engine {
class Registry;
class Renderer;
}  // namespace engine

class MaterialEmissionBehaviour : public engine::CutsceneClipBehaviour {
  public:
    static void Register(engine::Registry& registry);

    int materialIndex = 0;
    engine::Color color = engine::Color::White();
    bool materialIndicesMatch = true;  ///< only the material at materialIndex; false: every material
};

class MaterialEmissionMixer : public engine::CutsceneMixer {
  public:
    void ProcessFrame(engine::GameObject& bound,
                      const std::vector<engine::CutsceneClipInput>& inputs) override;
    void OnGraphStop(engine::GameObject* bound) override;

  private:
    engine::Ref<engine::Renderer> renderer_;  ///< with its own copies since the first frame
    std::vector<engine::Color> before_;       ///< each material's emission before the cut-scene
    std::vector<engine::Color> blended_;
    std::vector<float> weights_;
};
