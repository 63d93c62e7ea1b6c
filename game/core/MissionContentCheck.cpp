/*
 * Walks from each level-scene table to the scenes its rows name, then to the environments those
 * scenes load, and looks there for an activity with the row's index. Scene files are read through
 * a cache, because many rows can lead to the same scene. Problems are collected instead of
 * stopping the walk, so one run reports as many as it can reach. A level whose scene is not usable
 * is not followed further, since its contents could not be searched.
 */
#include "game/core/MissionContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ContentIndex.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Holds the state of one run. It keeps references to the world's build list and resources, so the
// world must outlive it.
class Checker {
  public:
    explicit Checker(engine::World& world)
        : build_(world.Service<engine::SceneManager>().Build()),
          resources_(world.Service<engine::Resources>()),
          scenesDir_(fs::path(world.Options().contentDir) / "scenes") {}

    std::vector<std::string> Run() {
        // Without a scenes directory there is nothing to check, and the result is an empty list,
        // the same as for content without problems.
        if (!fs::is_directory(scenesDir_)) return {};
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scenesDir_))
            if (entry.path().extension() == ".yaml") names.push_back(entry.path().stem().string());
        // Directory iteration has no defined order; sorting keeps the order of the problems the
        // same from run to run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            for (const FoundComponent& table : Scene(name)->Of("SceneDataHandler")) CheckTable(table);
        // Moves the list out, so a Checker is good for a single Run.
        return std::move(errors_);
    }

  private:
    // Returns the index of a scene file, or null if the file does not exist. Null results are
    // cached as well, so a missing file is looked for once.
    const ContentIndex* Scene(const std::string& name) {
        auto it = scenes_.find(name);
        if (it == scenes_.end()) {
            const fs::path file = scenesDir_ / (name + ".yaml");
            auto index =
                fs::exists(file) ? std::make_unique<ContentIndex>(resources_, file.string()) : nullptr;
            it = scenes_.emplace(name, std::move(index)).first;
        }
        return it->second.get();
    }

    // Levels sharing a scene would repeat its problems; each is listed once.
    void Error(const std::string& file, int line, const std::string& message) {
        std::string problem = engine::FormatProblem(file, {line, message});
        // The set gets a copy and decides whether the problem is new; the vector keeps the order
        // in which problems were found.
        if (reported_.insert(problem).second) errors_.push_back(std::move(problem));
    }

    // A scene must be both in the build list and present as a file. True therefore also guarantees
    // that Scene(scene) is not null, which CheckLevel and HasActivity rely on when they
    // dereference it.
    bool InBuild(const std::string& file, int line, const std::string& what, const std::string& scene) {
        if (build_.IndexOf(scene) >= 0 && Scene(scene)) return true;
        Error(file, line, what + " \"" + scene + "\" is not a scene of the build (build.yaml, scenes/)");
        return false;
    }

    void CheckTable(const FoundComponent& table) {
        const std::vector<engine::Value> rows = Items(Field(*table.component, "scenesData"));
        // The row's position is the level number: the third row is level 2 and needs an activity
        // with LevelIndex 2.
        for (size_t level = 0; level < rows.size(); ++level) {
            const engine::Value* name = rows[level].Find("SceneName");
            // A row without SceneName is reported at the line of the row itself.
            const int line = name ? name->line : rows[level].line;
            const std::string scene = Text(name);
            if (InBuild(table.File("scenesData"), line,
                        "SceneDataHandler.scenesData[" + std::to_string(level) + "].SceneName", scene))
                CheckLevel(table.File("scenesData"), line, static_cast<int>(level), scene);
        }
    }

    // The level's activity may sit in the gameplay scene or in the environment it loads.
    void CheckLevel(const std::string& tableFile, int line, int level, const std::string& scene) {
        std::vector<std::string> scenes{scene};
        for (const FoundComponent& loader : Scene(scene)->Of("Lume.EnvironmentSceneLoadManager")) {
            const engine::Value* names = Field(*loader.component, "sceneName");
            const std::vector<engine::Value> list = Items(names);
            // A missing field and an empty list both end here; the error points to the field if it
            // exists, otherwise to the component.
            if (list.empty())
                Error(names ? loader.File("sceneName") : loader.File(),
                      names ? names->line : loader.component->line,
                      "Lume.EnvironmentSceneLoadManager.sceneName has no entry 0, the one "
                      "\"EnironmentIndex\" selects");
            for (size_t i = 0; i < list.size(); ++i) {
                // All entries must be scenes of the build, but only entry 0 joins the search. With
                // the list [A, B], a bad B is reported, yet activities are looked for in the
                // gameplay scene and A alone.
                const bool usable = InBuild(loader.File("sceneName"), list[i].line,
                                            "Lume.EnvironmentSceneLoadManager.sceneName", Text(&list[i]));
                if (usable && i == 0) scenes.push_back(Text(&list[i]));
            }
        }
        const std::string index = std::to_string(level);
        if (!HasActivity(scenes, level))
            Error(tableFile, line,
                  "level " + index + " plays in \"" + scene +
                      "\", but no Lume.ActivityManager there or in its " +
                      "environment has an ActivityData with LevelIndex " + index);
    }

    bool HasActivity(const std::vector<std::string>& scenes, int level) {
        for (const std::string& name : scenes)
            for (const FoundComponent& manager : Scene(name)->Of("Lume.ActivityManager"))
                for (const engine::Value& entry : Items(Field(*manager.component, "Activity"))) {
                    // The index is compared as text, so level 3 matches "3" but not "03".
                    if (Text(entry.Find("LevelIndex")) != std::to_string(level)) continue;
                    const engine::Value* activity = entry.Find("m_Activity");
                    if (!activity || activity->IsNull())
                        Error(manager.File("Activity"), entry.line,
                              "Lume.ActivityData.m_Activity names no activity");
                    // An entry with an empty m_Activity still counts as found, so the level gets
                    // that one error and not a second one about having no activity.
                    return true;
                }
        return false;
    }

    const engine::BuildList& build_;
    engine::Resources& resources_;
    fs::path scenesDir_;
    // Map nodes and the indexes they own stay in place when scenes are added, so loading another
    // scene does not disturb a loop over an earlier one.
    std::map<std::string, std::unique_ptr<ContentIndex>> scenes_;
    std::set<std::string> reported_;
    std::vector<std::string> errors_;
};

}  // namespace

std::vector<std::string> CheckMissionContent(engine::World& world) {
    return Checker(world).Run();
}

}  // namespace game
