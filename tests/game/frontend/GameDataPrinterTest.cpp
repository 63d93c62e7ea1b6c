/*
 * Checks the exact text that PrintGameData gives for a small hand-made GameData. The test trims
 * the default weapons to one and swaps in two episodes, one locked with two levels and one with
 * none, so the expected text stays short yet covers nested indexes, negative numbers and an empty
 * array.
 */
#include "game/frontend/GameDataPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(GameDataPrinterTest, ListsEveryFieldInDeclarationOrder) {
    GameData data;
    data.m_PlayerData.PlayerCoins = 40;
    data.m_WeaponData.m_Weapons.resize(1);
    data.m_WeaponData.m_Weapons[0].Weapon.resize(1);
    // Quotes gain a backslash and the newline becomes \x0A, which keeps the field on one line,
    // while the UTF-8 bytes pass through unchanged.
    data.m_WeaponData.m_Weapons[0].Weapon[0].Name = "Say \"hi\"\n\xC3\xA9";
    data.CurrentLevel = -3;
    data.m_EpisodeData = {EpisodeData(2, false), EpisodeData(0, true)};

    EXPECT_EQ(PrintGameData(data),
              "m_PlayerData.PlayerCoins = 40\n"
              "m_CharacterData.CurrentCharacter = 0\n"
              "m_WeaponData.CurrentLightWeapon = 0\n"
              "m_WeaponData.CurrentHeavyWeapon = 0\n"
              "m_WeaponData.CurrentRangedWeapon = 0\n"
              "m_WeaponData.m_Weapons[0].Weapon[0].Name = \"Say \\\"hi\\\"\\x0A\xC3\xA9\"\n"
              "m_WeaponData.m_Weapons[0].Weapon[0].unlock = true\n"
              "CurrentEpisode = 0\n"
              "CurrentLevel = -3\n"
              "m_EpisodeData[0].EpisodeTotalLevel = 2\n"
              "m_EpisodeData[0].Unlock = false\n"
              "m_EpisodeData[0].m_LevelData[0].LevelSceneName = \"Level1\"\n"
              "m_EpisodeData[0].m_LevelData[0].Unlock = true\n"
              "m_EpisodeData[0].m_LevelData[1].LevelSceneName = \"Level2\"\n"
              "m_EpisodeData[0].m_LevelData[1].Unlock = false\n"
              "m_EpisodeData[1].EpisodeTotalLevel = 0\n"
              "m_EpisodeData[1].Unlock = true\n"
              "m_EpisodeData[1].m_LevelData = []\n");
}

}  // namespace
