/*
 * Moves one shared glow level up and down and writes it into the tint of several flame materials.
 * Start collects the materials in the order of the effects, Update changes the level from the key
 * state, and UpdateColors caps it for each flame by index.
 */
#include "game/vehicles/EngineController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"

namespace Assets::Scripts::Engine {

void EngineController::Register(engine::Registry& r) {
    r.Component<EngineController>("Assets.Scripts.Engine.EngineController")
        .Field("EngineParticleSystems", &EngineController::EngineParticleSystems)
        .Field("MaxParticleSystemsAlpha", &EngineController::MaxParticleSystemsAlpha)
        .Field("_enginePsMaterials", &EngineController::_enginePsMaterials, engine::kRuntime)
        .Field("_speed", &EngineController::_speed, engine::kRuntime)
        .Field("_isButtonHold", &EngineController::_isButtonHold, engine::kRuntime);
}

void EngineController::Start() {
    // A missing effect still adds a null entry, so an index means the same flame here and in
    // MaxParticleSystemsAlpha.
    for (const auto& effect : EngineParticleSystems)
        _enginePsMaterials.emplace_back(effect ? effect->MaterialInstance() : nullptr);
    if (MaxParticleSystemsAlpha.size() < EngineParticleSystems.size())
        engine::Log::Warningf(
            "EngineController on {}: {} maximum alphas for {} effects; the effects without one glow fully",
            gameObject()->Path(), MaxParticleSystemsAlpha.size(), EngineParticleSystems.size());
    UpdateColors();
}

void EngineController::Update() {
    // At a SpeedIntencity of 1 the full rise takes one second: a frame of 0.02 s adds 0.02, so it
    // needs about 50 frames.
    const float d = engine::Time::DeltaTime() * SpeedIntencity;
    if (engine::Input::GetKeyDown("W")) {
        _isButtonHold = true;
        _speed += d;
    } else if (engine::Input::GetKeyUp("W")) {
        _isButtonHold = false;
        _speed -= d;
    } else {
        _speed += _isButtonHold ? d : -d;
    }
    _speed = std::clamp(_speed, 0.0f, 1.0f);
    UpdateColors();
}

// Edge-lit flames take the glow in every channel; the others keep their colour and fade by alpha.
void EngineController::UpdateColors() {
    for (size_t i = 0; i < _enginePsMaterials.size(); ++i) {
        engine::Material* material = _enginePsMaterials[i].Get();
        if (!material) continue;
        const float highest = i < MaxParticleSystemsAlpha.size() ? MaxParticleSystemsAlpha[i] : 1;
        // The level is capped, not scaled: a flame with a maximum of 0.6 follows _speed up to 0.6
        // and waits there while _speed goes on to 1, then dims only once _speed is below 0.6
        // again. A negative maximum counts as 0, because std::clamp needs its upper bound not to
        // lie under the lower one.
        const float a = std::clamp(_speed, 0.0f, std::max(0.0f, highest));
        const engine::Color c = material->GetColor("_TintColor");
        material->SetColor("_TintColor", material->HasProperty("_ColorEdge")
                                             ? engine::Color{a, a, a, a}
                                             : engine::Color{c.r, c.g, c.b, a});
    }
}

}  // namespace Assets::Scripts::Engine
