/*
 * Plays an input script by stepping the world's frames itself and reads the mission flow out of
 * the log. The sink is attached from construction to destruction, and its lines and events pile up
 * without being cleared. Begin comes first, since it loads the scene and then the script; RunUntil
 * is the loop on which RunUntilLog and RunToEnd are built. Events are recognised by the wording of
 * log lines, so rewording those messages elsewhere makes events vanish here.
 */
#include "game/core/Walkthrough.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/PrefKeys.h"

namespace Lume {

namespace {

// The analytics texts of the activity system end in these.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOutcomes = {{
    {" Activity Start", "started"},
    {" Activity Completed", "completed"},
    {" Activity Failed", "failed"},
    {" Activity Skipped", "skipped"},
}};
constexpr std::string_view kTask = "Task: ";

}  // namespace

class Walkthrough::FlowSink : public engine::LogSink {
  public:
    void Write(const engine::LogLine& line) override {
        // Lines of each level are kept because RunUntilLog may wait for a warning or an error;
        // only Info lines can become events.
        lines.push_back(line.text);
        if (line.level != engine::LogLevel::Info) return;
        const std::string& text = line.text;
        // Tested before the endings, so a task whose text ends in " Activity Failed" is recorded
        // once, as a task.
        if (text.starts_with(kTask)) return Add(line.time, "task", text.substr(kTask.size()));
        // "Bridge Activity Completed" has 25 characters; taking off the ending's 19 leaves the
        // name "Bridge". A line that is nothing but an ending has no name and is passed over.
        for (const auto& [ending, kind] : kOutcomes)
            if (text.size() > ending.size() && text.ends_with(ending))
                return Add(line.time, kind, text.substr(0, text.size() - ending.size()));
    }

    std::vector<std::string> lines;
    std::vector<MissionEvent> flow;

  private:
    // Level and cash are read while the line is being logged, so a reward stored after that line
    // is not in this event.
    void Add(double time, std::string_view kind, std::string name) {
        flow.push_back({time, std::string(kind), std::move(name), engine::Prefs::GetInt(PrefKeys::Activity),
                        engine::Prefs::GetInt(PrefKeys::Cash)});
    }
};

Walkthrough::Walkthrough(engine::World& world) : world_(world), sink_(std::make_shared<FlowSink>()) {
    engine::Log::AddSink(sink_);
}

Walkthrough::~Walkthrough() {
    engine::Log::RemoveSink(sink_);
}

std::vector<std::string> Walkthrough::Begin(const std::string& scriptPath, const std::string& startScene) {
    engine::SceneManager& scenes = world_.Service<engine::SceneManager>();
    // Also guards the front() call below, which is undefined on an empty list.
    if (scenes.Build().scenes.empty()) return {"the build list (build.yaml) has no scenes"};
    std::vector<std::string> problems = scenes.LoadNow(startScene.empty() ? scenes.Build().scenes.front() : startScene);
    if (!problems.empty()) return problems;
    return world_.Service<engine::InputScript>().Load(scriptPath);
}

// The condition is tested before the clock, so one that already holds succeeds even with
// maxSeconds at 0, and one met by the last frame still counts.
bool Walkthrough::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = world_.GetClock().realTime + maxSeconds;
    while (!done()) {
        if (world_.GetClock().realTime >= end) return false;
        world_.Frame();
    }
    return true;
}

bool Walkthrough::RunUntilLog(std::string_view text, double maxSeconds) {
    // With 40 lines logged so far the search begins at index 40. An index is kept instead of an
    // iterator because push_back may reallocate the vector between frames.
    const size_t from = sink_->lines.size();
    return RunUntil(
        [&] {
            return std::any_of(sink_->lines.begin() + static_cast<std::ptrdiff_t>(from), sink_->lines.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        },
        maxSeconds);
}

// True means that the script finished, not that its steps succeeded; Problems tells that. The
// settle time comes on top of maxSeconds.
bool Walkthrough::RunToEnd(double maxSeconds, double settleSeconds) {
    const engine::InputScript& script = world_.Service<engine::InputScript>();
    if (!RunUntil([&] { return script.Finished(); }, maxSeconds)) return false;
    world_.RunSeconds(settleSeconds);
    return true;
}

std::vector<std::string> Walkthrough::Problems() const {
    return world_.Service<engine::InputScript>().Problems();
}

const std::vector<MissionEvent>& Walkthrough::Flow() const {
    return sink_->flow;
}

std::vector<WalkthroughFile> ListWalkthroughs(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<WalkthroughFile> files;
    const fs::path dir = fs::path(contentDir) / "walkthroughs";
    // A missing folder gives an empty list; the directory iterator would throw on it.
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
        // A file in walkthroughs/Town/ gives "Town"; one directly in walkthroughs/ gives ".",
        // which is stored as an empty scene.
        const fs::path folder = fs::relative(entry.path().parent_path(), dir);
        files.push_back({entry.path().string(), folder == "." ? std::string() : folder.generic_string()});
    }
    // Directory iteration has no specified order. An empty scene sorts first, which puts the files
    // for the first scene ahead.
    std::sort(files.begin(), files.end(), [](const WalkthroughFile& a, const WalkthroughFile& b) {
        return std::tie(a.scene, a.path) < std::tie(b.scene, b.path);
    });
    return files;
}

}  // namespace Lume
