/*
 * Sets up what a game command needs before its first frame: content, generated and data folders,
 * log sinks, and a world with its early services. The constructor works in a fixed order, because
 * types must be registered and sinks attached before the world exists, and settings applied before
 * services read them. Refused settings are stored for the caller, whereas an unusable data folder
 * throws. ApplyPrefs is a separate step that works on the finished session, and the destructor
 * takes things down in reverse.
 */
#include "app/Session.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiInputActions.h"
#include "game/RegisterGameTypes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The build list marks a real content folder; an unrelated folder that happens to be called
// content is passed over.
bool IsContentDir(const fs::path& dir) {
    return fs::exists(dir / "build.yaml");
}

// Gives an empty path when the link cannot be read, which both callers treat as "not found".
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

// An explicit flag or a non-empty variable is returned unchecked. After that the search climbs
// from the executable: for /src/build/debug/fernwhist it tries /src/build/debug/content,
// /src/build/content, then /src/content. If nothing matches, the plain name "content" is returned,
// so later errors have a path to name.
std::string FindContentDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("FERNWHIST_CONTENT_DIR"); env && *env) return env;
    // The program lives in build/<kind>/ of the source tree.
    for (fs::path dir = ExecutableDir(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (IsContentDir(dir / "content")) return (dir / "content").string();
    if (IsContentDir("content")) return fs::absolute("content").string();
    return "content";
}

std::string FindGeneratedDir() {
    if (const char* env = std::getenv("FERNWHIST_GENERATED_DIR"); env && *env) return env;
    const fs::path dir = ExecutableDir();
    return dir.empty() ? std::string() : (dir / "generated").string();
}

Session::Session(const SessionOptions& options) : capture_(std::make_shared<engine::CaptureLogSink>()) {
    game::RegisterAllTypes();
    engine::WorldOptions world;
    world.fps = options.fps;
    world.seed = options.seed;
    world.contentDir = options.contentDir;
    world.dataDir = engine::ResolveDataDir(options.dataDir);
    if (options.generated) world.generatedDir = FindGeneratedDir();
    // Without its data folder the game could keep nothing: that ends the command before anything runs.
    std::error_code ec;
    // The error code keeps this call from throwing and is used for the message; whether the path
    // is a folder afterwards decides.
    fs::create_directories(world.dataDir, ec);
    if (!fs::is_directory(world.dataDir))
        throw std::runtime_error(fmt::format("the persistent data folder {} cannot be used: {}", world.dataDir,
                                             ec ? ec.message() : "it is not a folder"));
    // The capture sink is attached whatever the options say, because Log() reads its lines.
    sinks_.push_back(capture_);
    if (options.console) sinks_.push_back(std::make_shared<engine::ConsoleLogSink>());
    if (!options.logFile.empty()) sinks_.push_back(std::make_shared<engine::FileLogSink>(options.logFile));
    for (auto& sink : sinks_) engine::Log::AddSink(sink);
    world_ = std::make_unique<engine::World>(world);
    // The settings come first: services read them when they are created.
    for (const std::string& setting : options.settings)
        if (std::string problem = world_->Service<engine::Settings>().ApplyOverride(setting);
            !problem.empty())
            settingProblems_.push_back(std::move(problem));
    // Services that must exist before content is read: preferences, the UI's input-script steps, and
    // the audio system, whose loader makes .wav files assets.
    world_->Service<engine::Prefs>();
    engine::RegisterUiInputActions(*world_);
    world_->Service<engine::AudioSystem>();
}

Session::~Session() {
    // The world goes first, while the sinks are still attached, so lines logged during its
    // teardown reach them.
    world_.reset();
    for (auto& sink : sinks_) engine::Log::RemoveSink(sink);
}

std::vector<std::string> Session::ApplyPrefs(const std::vector<std::string>& settings) {
    std::vector<std::string> bad;
    for (const std::string& s : settings) {
        // The key ends at the first "=". "volume=7" sets 7; "=7", "volume=", "volume=7x" and
        // "volume=3000000000" are refused, the last because it does not fit an int.
        const size_t eq = s.find('=');
        int value = 0;
        const char* begin = eq == std::string::npos ? nullptr : s.data() + eq + 1;
        const char* end = s.data() + s.size();
        auto parsed = begin ? std::from_chars(begin, end, value)
                            : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (eq == 0 || eq == std::string::npos || parsed.ec != std::errc() || parsed.ptr != end) {
            bad.push_back(fmt::format("--pref {}: expected KEY=VALUE with a 32-bit integer value", s));
            continue;
        }
        // Valid entries take effect even when others in the list are refused; the caller decides
        // whether to go on.
        engine::Prefs::SetInt(s.substr(0, eq), value);
    }
    return bad;
}

}  // namespace app
