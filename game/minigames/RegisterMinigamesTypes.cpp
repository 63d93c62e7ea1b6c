#include "game/minigames/RegisterMinigamesTypes.h"

#include "game/minigames/PuzzleGame.h"

namespace game {

void RegisterMinigamesTypes(engine::Registry& registry) {
    PuzzleGame::Register(registry);
}

}  // namespace game
