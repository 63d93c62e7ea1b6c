#include "game/player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/player/CharacterController.h"

namespace Lume {

void Footsteps::Start() {
    last_ = transform()->Position();
}

// Only ground covered counts: the height is left out, so a jump in place makes no step, and a teleport
// (more than a stride in one frame) is no step either.
void Footsteps::Update() {
    const engine::Vector3 now = transform()->Position();
    engine::Vector3 moved = now - last_;
    last_ = now;
    moved.y = 0;
    const auto* motor = gameObject()->GetComponent<CharacterController>();
    if (!motor || !motor->m_IsGrounded || moved.Magnitude() > StrideLength) return;
    walked_ += moved.Magnitude();
    if (walked_ < StrideLength) return;
    walked_ = 0;
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>(); source && StepClip)
        source->PlayOneShot(StepClip.Get(), StepVolume);
}

void Footsteps::Register(engine::Registry& r) {
    r.Component<Footsteps>("Lume.Footsteps")
        .Field("StepClip", &Footsteps::StepClip)
        .Field("StrideLength", &Footsteps::StrideLength)
        .Field("StepVolume", &Footsteps::StepVolume);
}

}  // namespace Lume
