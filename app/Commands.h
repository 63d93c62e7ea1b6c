// The fernwhist commands. Each returns the process exit code: 0 success, 2 bad arguments or bad
// content, 1 any other failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunArgs {
    std::string scene;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    double fps = 60;
    std::string input;
    uint64_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    std::vector<std::string> prefs;
    std::vector<std::string> settings;  ///< "KEY=VALUE" overrides of content/settings.yaml
    std::string dump;
    std::string log;
    std::vector<std::string> screenshots;  ///< "T:FILE.png": the frame at game time T
};

struct PlayArgs {
    bool headless = false;
    std::string scene;  ///< a scene of the build list to start in, instead of the first
    std::string dataDir;
    std::string contentDir;
    std::vector<std::string> settings;
    double seconds = 20;
};

struct GenerateArgs {
    std::string out;
    std::string contentDir;
    int jobs = 0;  ///< 0: $FW_JOBS, else up to 4
};

int Run(const RunArgs& args);
int Play(const PlayArgs& args);
int Types(const std::string& name, bool json);
/// `generate`: makes what the build makes from the content (spoken lines, synthesised sounds) where it
/// is not made yet.
int Generate(const GenerateArgs& args);
int Check(const std::string& path, const std::string& contentDir);
/// `save show`: prints the save file's fields, or why it cannot be read (exit 1).
int SaveShow(const std::string& dataDir);
/// `save reset`: writes the default save file, keeping an old one as Fernwhist.Data.bak.
int SaveReset(const std::string& dataDir);

}  // namespace app
