// A cut-scene clip that swaps the look of the picture (the party going warm and bright as the cake comes
// in): while it plays, the bound post-processing volume shows its profile.
#pragma once

#include "engine/core/Ref.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneMixer.h"

namespace engine {
class PostProcessProfile;
class Registry;
}  // namespace engine

class PostProcessingBehaviour : public engine::CutsceneClipBehaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::PostProcessProfile> profile;
};

/// The volume shows the profile of the last clip (in track order) whose weight is above 0, or none.
class PostProcessingMixer : public engine::CutsceneMixer {
  public:
    void ProcessFrame(engine::GameObject& bound,
                      const std::vector<engine::CutsceneClipInput>& inputs) override;
};
