// Small helpers the learning games share: the text field on a card's first child, one-shots on a game's
// own source that skip what is unset, and the pick of a praise clip.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Component;
class TextField;
}  // namespace engine

namespace Lume {

/// The text field on the first child of `card`'s object, or nullptr.
engine::TextField* FirstChildText(const engine::Component* card);

/// A one-shot of `clip` on `source`; nothing when either is unset.
void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip);

/// A praise clip picked at random from `compliSound`, or nullptr with a warning naming `owner` and the
/// game when there is none.
engine::AudioClip* RandomPraise(const std::vector<engine::Ref<engine::AudioClip>>& compliSound,
                                const engine::Component& owner, std::string_view game);

}  // namespace Lume
