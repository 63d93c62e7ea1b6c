// `fernwhist save show|reset`: the binary save file of a persistent data folder, outside any game run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Commands.h"
#include "engine/platform/DataFolder.h"
#include "game/frontend/GameData.h"
#include "game/frontend/GameDataPrinter.h"
#include "game/frontend/SaveLoadData.h"

namespace app {
namespace {

constexpr const char* kBackupSuffix = ".bak";

std::string SavePath(const std::string& dataDir) {
    return SaveLoadData::PathIn(engine::ResolveDataDir(dataDir));
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

int Fail(const char* action, const std::string& reason) {
    std::fprintf(stderr, "fernwhist save %s: %s\n", action, reason.c_str());
    return 1;
}

}  // namespace

int SaveShow(const std::string& dataDir) {
    const std::string path = SavePath(dataDir);
    if (!Exists(path)) return Fail("show", "there is no save file at " + path);
    engine::nrbf::Result<GameData> data = SaveLoadData::ReadFile(path);
    if (!data) return Fail("show", "cannot load " + path + ": " + data.ErrorMessage());
    std::fputs(PrintGameData(data.Value()).c_str(), stdout);
    return 0;
}

// The old file is copied before the default replaces it, so a failed copy leaves everything as it was.
int SaveReset(const std::string& dataDir) {
    const std::string path = SavePath(dataDir);
    const bool existed = Exists(path);
    if (existed)
        if (const std::string reason = SaveLoadData::KeepCopy(path, kBackupSuffix); !reason.empty())
            return Fail("reset", reason + "; nothing changed");
    if (const std::string reason = SaveLoadData::WriteFile(path, GameData()); !reason.empty())
        return Fail("reset", reason);
    std::printf("wrote the default save file %s", path.c_str());
    if (existed) std::printf(" (the old one is kept as %s%s)", path.c_str(), kBackupSuffix);
    std::printf("\n");
    return 0;
}

}  // namespace app
