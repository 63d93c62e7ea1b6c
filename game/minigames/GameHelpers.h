// Small helpers the learning games share: the text field on a card's first child, one-shots on a game's
// own source that skip what is unset, the pick of a praise clip, the shuffle of choices and dragged
// tiles that float above their rows.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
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

/// Shuffles in place with the world's random source: each place from the first takes a random entry of
/// those from it onward.
template <class T>
std::vector<T>& FisherYatesShuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        std::swap(list[static_cast<size_t>(engine::Random::Shared().Range(i, n))], list[static_cast<size_t>(i)]);
    return list;
}

/// While a tile floats it lets the pointer through, so that what is under the pointer receives the drop,
/// and stays out of the layout of the row it floats in.
void SetFloating(engine::Component& tile, bool floating);

}  // namespace Lume
