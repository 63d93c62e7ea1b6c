/*
 * Keeps the one GameData in memory in step with the save file. Start-up either takes over what the
 * file holds or writes the defaults; later operations look up an element through bounds-checked
 * helpers, change Data and, in most cases, save and read back. The file work is left to
 * SaveLoadData, and a failed read leaves Data untouched, since it is assigned only from a complete
 * result.
 */
#include "game/frontend/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/TextField.h"
#include "game/frontend/SaveLoadData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kCorruptSuffix = ".corrupt";

// The element at `index`, or nullptr after a warning naming the operation and the indexes that exist.
template <class Items>
auto At(Items& items, std::int64_t index, std::string_view operation, const std::string& label)
    -> decltype(&items[0]) {
    // The index arrives in 64 bits, so a negative or too large one is rejected before the cast to
    // size_t.
    if (index >= 0 && index < static_cast<std::int64_t>(items.size()))
        return &items[static_cast<std::size_t>(index)];
    // Ten items give "valid: 0 to 9". The empty case is separate because size() - 1 would wrap to
    // a huge number.
    const std::string valid =
        items.empty() ? "there are none" : "valid: 0 to " + std::to_string(items.size() - 1);
    engine::Log::Warning("DataManager." + std::string(operation) + ": " + label + " " +
                         std::to_string(index) + " does not exist (" + valid + ")");
    return nullptr;
}

// A bad episode ends the lookup with its own warning, and the level is then not tried. The return
// type follows Game's constness, so a const DataManager gets a pointer to const.
template <class Game>
auto FindLevel(Game& data, std::int64_t episode, std::int64_t level, std::string_view operation)
    -> decltype(&data.m_EpisodeData[0].m_LevelData[0]) {
    auto* found = At(data.m_EpisodeData, episode, operation, "episode");
    return found ? At(found->m_LevelData, level, operation, "episode " + std::to_string(episode) + ": level")
                 : nullptr;
}

// An unreadable save is copied aside before the default data replaces it, so what it held can still be
// looked at. Without a copy it is not replaced.
bool KeepUnreadableFile() {
    const std::string path = SaveLoadData::Path();
    const std::string reason = SaveLoadData::KeepCopy(path, kCorruptSuffix);
    if (!reason.empty()) {
        engine::Log::Error("DataManager: " + reason + "; starting from the default data without saving it");
        return false;
    }
    engine::Log::Warning("DataManager: the unreadable save file is kept as " + path +
                         std::string(kCorruptSuffix) + "; starting from the default data");
    return true;
}

}  // namespace

void DataManager::Initialized() {
    // An instance that is turned away stops here, so it neither reads nor writes the save file.
    if (!RegisterPersistent(this)) return;
    const bool exists = SaveLoadData::FileCheck();
    if (exists) {
        if (std::optional<GameData> loaded = SaveLoadData::LoadData()) {
            Data = std::move(*loaded);
            engine::Log::Info("Load From file");
            return;
        }
    }
    // With no file there is nothing to keep, and the short circuit skips the copy. With an
    // unreadable one, the defaults are written only after the copy succeeded.
    if (!exists || KeepUnreadableFile()) Save();
    engine::Log::Info("Default");
}

void DataManager::SetCoins(int coins, engine::TextField* text) {
    std::int32_t& balance = Data.m_PlayerData.PlayerCoins;
    // Adding in 64 bits keeps the sum exact: 2147483600 + 100 is 2147483700, which is then clamped
    // to 2147483647. Negative coins subtract, and the balance may go below zero.
    const std::int64_t sum = std::int64_t{balance} + coins;
    const std::int32_t clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (clamped != sum)
        engine::Log::Warning("DataManager.SetCoins: " + std::to_string(balance) + " + " +
                             std::to_string(coins) + " is outside the 32-bit range; the balance becomes " +
                             std::to_string(clamped));
    balance = clamped;
    if (text) text->text = "X" + std::to_string(balance);
    SaveAndLoad();
}

void DataManager::Save() {
    SaveLoadData::SaveData(Data);
}

void DataManager::Load() {
    if (std::optional<GameData> loaded = SaveLoadData::LoadData())
        Data = std::move(*loaded);
    else
        engine::Log::Warning("DataManager: the data in memory is kept");
}

void DataManager::SaveAndLoad() {
    // Reading back replaces the vectors in Data, so pointers or references to levels and weapons
    // taken before this call must not be used after it.
    if (SaveLoadData::SaveData(Data)) Load();
}

bool DataManager::LevelIsUnlock(int Episodeindex, int Levelindex) const {
    const LevelData* level = FindLevel(Data, Episodeindex, Levelindex, "LevelIsUnlock");
    return level && level->Unlock;
}

std::string DataManager::CurrentLevelScene() const {
    const LevelData* level = FindLevel(Data, Data.CurrentEpisode, Data.CurrentLevel, "CurrentLevelScene");
    return level ? level->LevelSceneName : std::string();
}

// CurrentLevel + 1 is formed in 64 bits, so the largest level number is out of range rather than wrapping.
void DataManager::UnlockNextLevel() {
    if (LevelData* level =
            FindLevel(Data, Data.CurrentEpisode, std::int64_t{Data.CurrentLevel} + 1, "UnlockNextLevel"))
        level->Unlock = true;
}

void DataManager::UnlockAllLevels(int episode) {
    EpisodeData* found = At(Data.m_EpisodeData, episode, "UnlockAllLevels", "episode");
    if (!found) return;
    // Unlocks the levels only; the episode's own Unlock flag keeps its value.
    for (LevelData& level : found->m_LevelData) level.Unlock = true;
    SaveAndLoad();
}

void DataManager::UnlockAllWeapons() {
    for (WeaponCategoriesData& category : Data.m_WeaponData.m_Weapons)
        for (WeaponSelectionData& weapon : category.Weapon) weapon.unlock = true;
    SaveAndLoad();
}

// LevelIsUnlock takes two arguments and SetCoins's text field is a second one: scene controls reach
// SetCoins with the amount alone.
void DataManager::Register(engine::Registry& r) {
    r.Component<DataManager>("DataManager")
        .Field("Data", &DataManager::Data, engine::kRuntime)
        .Op("SetCoins", static_cast<void (DataManager::*)(int)>(&DataManager::SetCoins))
        .Op("GetCoins", &DataManager::GetCoins)
        .Op("Save", &DataManager::Save)
        .Op("Load", &DataManager::Load)
        .Op("SaveAndLoad", &DataManager::SaveAndLoad)
        .Op("CurrentLevelScene", &DataManager::CurrentLevelScene)
        .Op("UnlockNextLevel", &DataManager::UnlockNextLevel)
        .Op("UnlockAllLevels", &DataManager::UnlockAllLevels)
        .Op("UnlockAllWeapons", &DataManager::UnlockAllWeapons);
}
