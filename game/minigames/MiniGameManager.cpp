/*
 * Starts one mini-game at random: StartGame switches the games off while gathering the set
 * entries, then switches one of those on. LoadScene opens a fixed scene and ignores whether that
 * succeeded.
 */
#include "game/minigames/MiniGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/minigames/MenuNavigation.h"

// The pick is among the set entries only, so that every pick shows a game.
void MiniGameManager::StartGame() {
    std::vector<engine::GameObject*> games;
    for (const engine::Ref<engine::GameObject>& game : MiniGames)
        if (game) {
            game->SetActive(false);
            games.push_back(game.Get());
        }
    // Returns before a pick is attempted from an empty list.
    if (games.empty()) {
        engine::Log::Warningf("{}: MiniGameManager has no game to start", gameObject()->Path());
        return;
    }
    // The pick indexes games, not MiniGames: if the second of three entries is empty, pick 1 is
    // the third entry.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(games.size()));
    games[static_cast<size_t>(pick)]->SetActive(true);
    engine::Log::Infof("Mini-game: {}", games[static_cast<size_t>(pick)]->Name());
}

void MiniGameManager::LoadScene() {
    Lume::LoadLearningScene("testingparticle", *this);
}

void MiniGameManager::Register(engine::Registry& r) {
    r.Component<MiniGameManager, GameParent>("MiniGameManager")
        .Field("MiniGames", &MiniGameManager::MiniGames)
        .Op("StartGame", &MiniGameManager::StartGame)
        .Op("ResetGame", &MiniGameManager::ResetGame)
        .Op("LoadScene", &MiniGameManager::LoadScene);
}
