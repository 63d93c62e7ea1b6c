// The entry of the current letter in a list indexed by letter (0 = A), which the learning games read
// their content from; a list shorter than the alphabet gives nothing for the letters it lacks, with a
// warning naming the list.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/GameParent.h"

namespace Lume {

template <class T>
const T* EntryOfLetter(const std::vector<T>& list, const engine::Component& owner,
                       std::string_view listName) {
    const int index = GameParent::alphabetIndex;
    if (index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
    engine::Log::Warningf("{}: {} has no entry for {} ({} entries)", owner.gameObject()->Path(), listName,
                          GameParent::changeAlphabet(), list.size());
    return nullptr;
}

}  // namespace Lume
