// The wardrobe: swaps the character's body texture between outfits with a poof and a chime, remembers
// the choice under its preference key, and in the get-dressed level checks that the uniform was chosen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frontend/OutfitData.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Material;
class ParticleEffect;
class Registry;
}  // namespace engine

class DialogueTrigger;

class OutfitsManager : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Material> Body;
    std::vector<OutfitData> Outfits;
    int currentindex = 0;
    std::string Pref;  ///< the preference key of the stored outfit
    engine::Ref<engine::GameObject> CustomizationPanel;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<DialogueTrigger> OnCorrectOutfit;
    engine::Ref<DialogueTrigger> OnWrongOutfit;
    engine::Ref<engine::ParticleEffect> PoofParticle;
    engine::Ref<engine::AudioSource> _Audiosource;
    engine::Ref<engine::AudioClip> Chime;

    void Start() override;
    void Init();
    void ChangeOutfit(int index);
    void EnableParticle();
    void SelectOutfit();
    void CheckOutfit();
    void AddCheckCondition();

  private:
    /// The stored outfit, or 0 with a warning when the stored index has no outfit.
    int StoredIndex() const;
};
