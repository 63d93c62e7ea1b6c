// Offers one learning game inside a scene (a level's desk, for example): a scene list calls StartGame,
// which switches one of the games on at random and the others off.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/GameParent.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class MiniGameManager : public GameParent {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::GameObject>> MiniGames;  ///< an entry may be empty

    /// Switches every game off, then one of the set entries on, picked uniformly.
    void StartGame();
    /// The next game starts at A.
    void ResetGame() { alphabetIndex = 0; }
    void LoadScene();
};
