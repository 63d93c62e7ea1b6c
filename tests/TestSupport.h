// Shared test scaffolding: a world with every type registered, a fresh data folder, a captured log, and a
// scene built from YAML text.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace test {

class TestWorld {
  public:
    /// contentDir empty: the repository's content/ folder. Without a generated folder (the build's is
    /// FW_GENERATED_DIR) nothing is spoken and synthesised sounds are silent.
    explicit TestWorld(std::string contentDir = {}, uint64_t seed = 0, std::string generatedDir = {});
    ~TestWorld();

    engine::World& World() { return *world_; }
    engine::CaptureLogSink& Log() { return *log_; }
    const engine::CaptureLogSink& Log() const { return *log_; }
    const std::string& DataDir() const { return dataDir_; }

    /// Loads a scene from YAML text (written to a temporary file); fails the test on load errors.
    void LoadSceneText(const std::string& yaml, const std::string& name = "Test");
    /// Errors of loading the YAML text as a scene, empty when it loaded.
    std::vector<std::string> TryLoadSceneText(const std::string& yaml, const std::string& name = "Test");
    void Frames(int count) { world_->RunFrames(count); }

  private:
    std::string dataDir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    std::unique_ptr<engine::World> world_;
};

/// A new empty folder below the system temp folder, unique per call.
std::string MakeTempDir(const std::string& prefix);

/// A content folder of its own (build.yaml, scenes/, resources/, assets/), removed with the object.
class TempContent {
  public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::string& Dir() const { return dir_; }
    /// Writes `text` to `relativePath` below the folder, creating folders; returns the full path.
    std::string Write(const std::string& relativePath, const std::string& text) const;

  private:
    std::string dir_;
};

}  // namespace test
