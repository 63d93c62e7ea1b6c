#include "game/minigames/GameHelpers.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextField.h"

namespace Lume {

engine::TextField* FirstChildText(const engine::Component* card) {
    engine::Transform* child = card ? card->transform()->GetChild(0) : nullptr;
    return child ? child->gameObject()->GetComponent<engine::TextField>() : nullptr;
}

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip.Get());
}

}  // namespace Lume
