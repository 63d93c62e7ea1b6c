/*
 * Gathers the lookups, sounds and drag settings that the games would otherwise each repeat,
 * written so that a missing component or clip is skipped or comes back as nullptr.
 */
#include "game/minigames/GameHelpers.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"

namespace Lume {

// Looks at the first child alone, not at deeper ones. A null card is allowed, so callers can pass
// the content of a Ref unchecked.
engine::TextField* FirstChildText(const engine::Component* card) {
    engine::Transform* child = card ? card->transform()->GetChild(0) : nullptr;
    return child ? child->gameObject()->GetComponent<engine::TextField>() : nullptr;
}

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip.Get());
}

engine::AudioClip* RandomPraise(const std::vector<engine::Ref<engine::AudioClip>>& compliSound,
                                const engine::Component& owner, std::string_view game) {
    if (compliSound.empty()) {
        engine::Log::Warningf("{}: the {} has no praise sounds (compliSound is empty)", owner.gameObject()->Path(),
                              game);
        return nullptr;
    }
    // Range leaves out its upper bound, so four clips give 0 to 3. The entry picked may itself be
    // unset, so the result can be nullptr without a warning.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(compliSound.size()));
    return compliSound[static_cast<size_t>(pick)].Get();
}

// Needs a matching call with false after the drag, or the tile goes on letting the pointer
// through. Each component is optional, and its setting is skipped when it is missing.
void SetFloating(engine::Component& tile, bool floating) {
    if (auto* group = tile.GetComponent<engine::UIGroup>()) group->blocksRaycasts = !floating;
    if (auto* layout = tile.GetComponent<engine::LayoutElement>()) layout->ignoreLayout = floating;
}

}  // namespace Lume
