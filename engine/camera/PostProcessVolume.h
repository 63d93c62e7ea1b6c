// Where a post-processing profile applies: everywhere (a global volume) or inside the volume's colliders,
// with a weight and a priority among overlapping volumes. The camera rig swaps the global volume's profile.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class PostProcessProfile;
class Registry;

class PostProcessVolume : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<PostProcessProfile> profile;
    bool isGlobal = true;
    float weight = 1;    ///< 0..1
    float priority = 0;  ///< higher wins among overlapping volumes

    void SetProfile(PostProcessProfile* next);
    /// Whether it changes the picture: a profile, a weight above 0 and a setting away from its default.
    bool ChangesPicture() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
