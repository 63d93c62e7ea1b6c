/*
 * Gives tests temporary directories and a world to run in. A TestWorld registers the game's types,
 * captures the log and builds the world on its own data directory, where scene texts are also
 * written before loading. Its destructor takes these down in reverse.
 */
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"

namespace test {

namespace fs = std::filesystem;

std::string MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes and the counter separates calls within one;
    // leftovers under a reused id are removed first.
    fs::path dir = fs::temp_directory_path() /
                   ("fw-" + prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

TempContent::TempContent() : dir_(MakeTempDir("content")) {}

TempContent::~TempContent() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

std::string TempContent::Write(const std::string& relativePath, const std::string& text) const {
    const fs::path file = fs::path(dir_) / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file.string();
}

TestWorld::TestWorld(std::string contentDir, uint64_t seed, std::string generatedDir)
    : dataDir_(MakeTempDir("data")), log_(std::make_shared<engine::CaptureLogSink>()) {
    game::RegisterAllTypes();
    // Added before the world is built, so that messages from its construction are captured too.
    engine::Log::AddSink(log_);
    engine::WorldOptions options;
    options.contentDir = contentDir.empty() ? std::string(FW_SOURCE_DIR) + "/content" : contentDir;
    options.dataDir = dataDir_;
    options.seed = seed;
    options.generatedDir = std::move(generatedDir);
    world_ = std::make_unique<engine::World>(options);
}

TestWorld::~TestWorld() {
    // The world goes first, while its log sink and data directory still exist.
    world_.reset();
    engine::Log::RemoveSink(log_);
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

std::vector<std::string> TestWorld::TryLoadSceneText(const std::string& yaml, const std::string& name) {
    const std::string file = (fs::path(dataDir_) / (name + ".yaml")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadNow reads it.
    std::ofstream(file) << yaml;
    return world_->Service<engine::SceneManager>().LoadNow(file);
}

void TestWorld::LoadSceneText(const std::string& yaml, const std::string& name) {
    for (const std::string& e : TryLoadSceneText(yaml, name)) ADD_FAILURE() << e;
}

}  // namespace test
