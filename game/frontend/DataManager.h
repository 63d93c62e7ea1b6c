// Holds the save file's GameData for the rest of the run. The first instance loads the file, or writes a
// default one on a fresh installation, and survives scene loads; a later one removes its own object. Its
// operations change the data and save it, for scene controls.
//
// Indexes are checked: one outside the arrays logs a warning naming the operation, and the operation does
// nothing or returns a neutral value (false, an empty name).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SceneSingleton.h"
#include "game/frontend/GameData.h"

#include <string>

namespace engine {
class Registry;
class TextField;
}  // namespace engine

class DataManager : public engine::Behaviour, public PersistentSingleton<DataManager> {
  public:
    static void Register(engine::Registry& registry);

    /// The data in memory.
    GameData Data;

    void Awake() override { Initialized(); }
    /// Registers this instance and loads the save file, or starts from the default data and saves it when
    /// there is no file or it cannot be read (an unreadable file is kept as "Fernwhist.Data.corrupt").
    void Initialized();

    /// Adds `coins` to the balance (saturating at the 32-bit range, with a warning), shows "X<balance>" in
    /// `text` when given, then saves and reads back.
    void SetCoins(int coins, engine::TextField* text);
    void SetCoins(int coins) { SetCoins(coins, nullptr); }
    int GetCoins() const { return Data.m_PlayerData.PlayerCoins; }
    void Save();
    /// When the file cannot be read, Data stays as it was.
    void Load();
    /// When the save fails, Data stays as it is in memory (newer than the file) and is not read back.
    void SaveAndLoad();
    bool LevelIsUnlock(int Episodeindex, int Levelindex) const;
    std::string CurrentLevelScene() const;
    /// Unlocks the level after the current one in memory; does not save.
    void UnlockNextLevel();
    void UnlockAllLevels(int episode);
    void UnlockAllWeapons();
};
