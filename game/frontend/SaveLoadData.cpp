#include "game/frontend/SaveLoadData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/frontend/GameDataGraph.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

using engine::nrbf::Error;
using engine::nrbf::Result;

namespace {

// The whole file, or why it cannot be read. Reading stops past the size limit, so a huge file (or a
// device that never ends) is refused without being held in memory.
Result<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Error{std::string("open: ") + std::strerror(errno)};
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    while (bytes.size() <= SaveLoadData::kMaxFileBytes &&
           (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const int readErrno = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readErrno != 0) return Error{std::string("read: ") + std::strerror(readErrno)};
    if (bytes.size() > SaveLoadData::kMaxFileBytes)
        return Error{"larger than " + std::to_string(SaveLoadData::kMaxFileBytes) + " bytes"};
    return bytes;
}

}  // namespace

std::string SaveLoadData::Path() {
    return PathIn(engine::World::Current().Options().dataDir);
}

// A world without a persistent data folder has no save file (rather than one at the file system's root).
std::string SaveLoadData::PathIn(std::string_view dataDir) {
    return dataDir.empty() ? std::string() : std::string(dataDir) + std::string(kFileName);
}

bool SaveLoadData::SaveData(const GameData& data) {
    const std::string reason = WriteFile(Path(), data);
    if (reason.empty()) return true;
    engine::Log::Error("SaveLoadData: nothing saved, the previous save file is kept: " + reason);
    return false;
}

std::optional<GameData> SaveLoadData::LoadData() {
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
    std::error_code ec;
    return std::filesystem::exists(Path(), ec);
}

std::string SaveLoadData::WriteFile(const std::string& path, const GameData& data) {
    if (path.empty()) return "there is no persistent data folder";
    const std::vector<std::uint8_t> bytes = WriteGameData(data);
    return engine::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<GameData> SaveLoadData::ReadFile(const std::string& path) {
    Result<std::vector<std::uint8_t>> bytes = ReadBytes(path);
    if (!bytes) return Error{bytes.ErrorMessage()};
    return ReadGameData(bytes.Value());
}

std::string SaveLoadData::KeepCopy(const std::string& path, std::string_view suffix) {
    const std::string copy = path + std::string(suffix);
    std::error_code ec;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "cannot copy " + path + " to " + copy + ": " + ec.message() : std::string();
}
