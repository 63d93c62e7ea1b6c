// The binary save file "Fernwhist.Data" in the persistent data folder: writes one GameData to it and
// reads it back. A save writes a new file beside the old one and renames it over, so a crash or a full
// disk during a save leaves the previous save intact.
#pragma once

#include "engine/nrbf/Result.h"
#include "game/frontend/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SaveLoadData {
  public:
    /// Appended to the persistent data folder.
    static constexpr std::string_view kFileName = "/Fernwhist.Data";
    /// Larger files are refused unread: the default save is under 2 kB.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;

    /// The save file of the current world's persistent data folder.
    static std::string Path();
    static std::string PathIn(std::string_view dataDir);

    /// False after logging why the file was not written.
    static bool SaveData(const GameData& data);
    /// The file's GameData, or nothing after logging why ("No File Found" when there is no file).
    static std::optional<GameData> LoadData();
    /// True when the file exists.
    static bool FileCheck();

    // The file operations on any path, reporting instead of logging (for tools).
    /// Empty on success, else the reason.
    static std::string WriteFile(const std::string& path, const GameData& data);
    static engine::nrbf::Result<GameData> ReadFile(const std::string& path);
    /// Copies the file at `path` to `path` + `suffix`, replacing an older copy; empty on success, else the
    /// reason.
    static std::string KeepCopy(const std::string& path, std::string_view suffix);
};
