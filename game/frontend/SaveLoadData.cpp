/*
 * Moves a GameData between memory and the save file in two layers. WriteFile and ReadFile work on
 * a given path and return the reason for a failure; SaveData and LoadData apply them to the
 * current world's path and turn that reason into a log line. The conversion to and from bytes is
 * left to WriteGameData and ReadGameData.
 */
#include "game/frontend/SaveLoadData.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/frontend/GameDataGraph.h"

#include <filesystem>
#include <system_error>
#include <vector>

using engine::nrbf::Error;
using engine::nrbf::Result;

std::string SaveLoadData::Path() {
    return PathIn(engine::World::Current().Options().dataDir);
}

// A world without a persistent data folder has no save file (rather than one at the file system's root).
std::string SaveLoadData::PathIn(std::string_view dataDir) {
    // The file name brings its own leading slash, so a folder "saves" gives
    // "saves/Fernwhist.Data".
    return dataDir.empty() ? std::string() : std::string(dataDir) + std::string(kFileName);
}

bool SaveLoadData::SaveData(const GameData& data) {
    const std::string reason = WriteFile(Path(), data);
    if (reason.empty()) return true;
    engine::Log::Error("SaveLoadData: nothing saved, the previous save file is kept: " + reason);
    return false;
}

std::optional<GameData> SaveLoadData::LoadData() {
    // Checked apart from reading so that a missing save gets its own message. A file that
    // disappears after this check is still reported, as a read failure.
    if (!FileCheck()) {
        engine::Log::Error("No File Found");
        return std::nullopt;
    }
    const std::string path = Path();
    Result<GameData> data = ReadFile(path);
    if (data) return std::move(data.Value());
    engine::Log::Error("SaveLoadData: cannot load " + path + ": " + data.ErrorMessage());
    return std::nullopt;
}

bool SaveLoadData::FileCheck() {
    // The error code keeps `exists` from throwing; a path that cannot be examined counts as no
    // file, and so does the empty path.
    std::error_code ec;
    return std::filesystem::exists(Path(), ec);
}

std::string SaveLoadData::WriteFile(const std::string& path, const GameData& data) {
    if (path.empty()) return "there is no persistent data folder";
    // The whole save is built in memory before the disk is touched.
    const std::vector<std::uint8_t> bytes = WriteGameData(data);
    return engine::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<GameData> SaveLoadData::ReadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The limit is 16 << 20, or 16,777,216 bytes. A refused or failed read returns its reason, and
    // nothing is parsed.
    if (!engine::ReadDataFile(path, kMaxFileBytes, bytes, error)) return Error{error};
    return ReadGameData(bytes);
}

std::string SaveLoadData::KeepCopy(const std::string& path, std::string_view suffix) {
    const std::string copy = path + std::string(suffix);
    std::error_code ec;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "cannot copy " + path + " to " + copy + ": " + ec.message() : std::string();
}
