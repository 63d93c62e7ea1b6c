/*
 * Previews, stores and checks outfits around one piece of state, `currentindex`. ChangeOutfit puts
 * an outfit on the body and moves that index, but leaves the preference alone; SelectOutfit is
 * what writes the index to the preference. Start and Init go the other way and wear what is
 * stored. AddCheckCondition wires the select button, adding the uniform check when the current
 * level is the get-dressed one.
 */
#include "game/frontend/OutfitsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/DialogueTrigger.h"
#include "game/frontend/PrefKeys.h"

namespace {

// The level whose wardrobe checks for the uniform.
constexpr int kGetDressedLevel = 1;

}  // namespace

void OutfitsManager::Start() {
    // The get-dressed level starts from the first outfit whatever was chosen before: a stored 3
    // becomes 0 here, before StoredIndex reads it.
    if (engine::Prefs::GetInt(PrefKeys::Activity) == kGetDressedLevel) engine::Prefs::SetInt(Pref, 0);
    ChangeOutfit(StoredIndex());
    // Fetched after the first ChangeOutfit on purpose: that call sees a null `_Audiosource` and so
    // dresses the character without the poof and chime.
    _Audiosource = GetComponent<engine::AudioSource>();
}

void OutfitsManager::Init() {
    ChangeOutfit(StoredIndex());
}

// A stale or edited preference must not index past the outfits.
int OutfitsManager::StoredIndex() const {
    const int stored = engine::Prefs::GetInt(Pref);
    if (stored >= 0 && stored < static_cast<int>(Outfits.size())) return stored;
    engine::Log::Warningf("OutfitsManager on {}: no outfit {} under \"{}\"; the first is worn", gameObject()->Path(),
                          stored, Pref);
    // With no outfits at all this 0 is out of range too, and ChangeOutfit refuses it with its own
    // warning.
    return 0;
}

void OutfitsManager::ChangeOutfit(int index) {
    if (index < 0 || index >= static_cast<int>(Outfits.size())) {
        engine::Log::Warningf("OutfitsManager on {}: no outfit {}", gameObject()->Path(), index);
        return;
    }
    // Without a body material nothing is drawn, but the index below still moves, so selecting and
    // checking keep working.
    if (engine::Material* body = Body.Get()) {
        body->SetMainTexture(Outfits[index].outfits.Get());
        // The same texture also goes into the mask slot, so both slots change together with the
        // outfit.
        body->SetTexture("_MatCapMask", Outfits[index].outfits.Get());
    }
    currentindex = index;
    // A set `_Audiosource` doubles as the sign that Start has finished, so an object without an
    // audio source gets no poof either.
    if (_Audiosource) EnableParticle();
}

void OutfitsManager::EnableParticle() {
    if (engine::ParticleEffect* poof = PoofParticle.Get()) {
        // A poof still running from a quick earlier change is stopped and its object switched off
        // and on, so that the effect restarts for this outfit.
        if (poof->IsEmitting() || poof->IsPlaying()) {
            poof->Stop();
            poof->gameObject()->SetActive(false);
        }
        poof->gameObject()->SetActive(true);
        poof->Play();
    }
    if (engine::AudioSource* source = _Audiosource.Get()) {
        if (source->IsPlaying()) source->Stop();
        source->PlayOneShot(Chime.Get());
    }
}

// The choice becomes permanent here; an outfit that was only tried on is not stored.
void OutfitsManager::SelectOutfit() {
    if (CustomizationPanel) CustomizationPanel->SetActive(false);
    engine::Prefs::SetInt(Pref, currentindex);
}

void OutfitsManager::CheckOutfit() {
    // The bounds test covers an empty list, where `currentindex` stays 0 and the outfit counts as
    // wrong. The name must match "Uniform" exactly, including its case.
    const bool uniform = currentindex < static_cast<int>(Outfits.size()) && Outfits[currentindex].name == "Uniform";
    if (DialogueTrigger* dialogue = (uniform ? OnCorrectOutfit : OnWrongOutfit).Get()) dialogue->TriggerDialogue();
}

void OutfitsManager::AddCheckCondition() {
    engine::Button* select = SelectButton.Get();
    if (!select) {
        engine::Log::Warningf("OutfitsManager on {}: no SelectButton", gameObject()->Path());
        return;
    }
    // Clearing first lets this method run repeatedly without one click checking or saving several
    // times. It also drops listeners that others have added to the button.
    select->onClick.RemoveAllListeners();
    if (engine::Prefs::GetInt(PrefKeys::Activity) == kGetDressedLevel)
        select->onClick.AddListener([this] { CheckOutfit(); });
    select->onClick.AddListener([this] { SelectOutfit(); });
}

void OutfitsManager::Register(engine::Registry& r) {
    r.Component<OutfitsManager>("OutfitsManager")
        .Field("Body", &OutfitsManager::Body)
        .Field("Outfits", &OutfitsManager::Outfits)
        .Field("currentindex", &OutfitsManager::currentindex, engine::kRuntime)
        .Field("Pref", &OutfitsManager::Pref)
        .Field("CustomizationPanel", &OutfitsManager::CustomizationPanel)
        .Field("SelectButton", &OutfitsManager::SelectButton)
        .Field("OnCorrectOutfit", &OutfitsManager::OnCorrectOutfit)
        .Field("OnWrongOutfit", &OutfitsManager::OnWrongOutfit)
        .Field("PoofParticle", &OutfitsManager::PoofParticle)
        .Field("_Audiosource", &OutfitsManager::_Audiosource, engine::kRuntime)
        .Field("Chime", &OutfitsManager::Chime)
        .Op("Init", &OutfitsManager::Init)
        .Op("ChangeOutfit", &OutfitsManager::ChangeOutfit)
        .Op("EnableParticle", &OutfitsManager::EnableParticle)
        .Op("SelectOutfit", &OutfitsManager::SelectOutfit)
        .Op("CheckOutfit", &OutfitsManager::CheckOutfit)
        .Op("AddCheckCondition", &OutfitsManager::AddCheckCondition);
}
