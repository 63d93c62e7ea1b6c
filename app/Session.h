// What every command that runs the game shares: where content and data live, the world with its log
// sinks, and the preference overrides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

/// The content folder: --content, else $FERNWHIST_CONTENT_DIR, else content/ beside the program's
/// source tree (found from the executable) or in the working folder.
std::string FindContentDir(const std::string& flag);
/// What the build made from the content: $FERNWHIST_GENERATED_DIR, else generated/ beside the program.
std::string FindGeneratedDir();

struct SessionOptions {
    std::string contentDir;
    std::string dataDir;
    double fps = 60;
    uint64_t seed = 0;
    std::string logFile;
    bool console = true;
    bool generated = true;              ///< play what the build made (spoken lines, synthesised sounds)
    std::vector<std::string> settings;  ///< "KEY=VALUE" overrides of the content's settings file
};

class Session {
public:
    /// Throws std::runtime_error when the persistent data folder cannot be made or is not a folder.
    explicit Session(const SessionOptions& options);
    ~Session();
    engine::World& World() { return *world_; }
    const std::vector<engine::LogLine>& Log() const { return capture_->lines; }
    /// Applies "KEY=VALUE" preference settings; returns the malformed ones.
    std::vector<std::string> ApplyPrefs(const std::vector<std::string>& settings);
    /// The setting overrides that were refused (unknown key, no "="), empty when all applied.
    const std::vector<std::string>& SettingProblems() const { return settingProblems_; }

  private:
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::CaptureLogSink> capture_;
    std::vector<std::shared_ptr<engine::LogSink>> sinks_;
    std::vector<std::string> settingProblems_;
};

}  // namespace app
