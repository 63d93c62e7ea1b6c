/*
 * Checks a whole content folder, or a single scene file, in a session of its own and reports what
 * is wrong on stderr. One list of errors runs through it: the engine's check fills it first, the
 * game's checks add to it only while it is still empty, and it decides the exit code at the end, 0
 * when empty and 2 otherwise.
 */
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/scene/ContentCheck.h"
#include "game/ai/AiContentCheck.h"
#include "game/core/MissionContentCheck.h"
#include "game/minigames/LearningContentCheck.h"

namespace app {

int Check(const std::string& path, const std::string& contentDir) {
    namespace fs = std::filesystem;
    const bool singleFile = !path.empty() && fs::is_regular_file(path);
    if (!path.empty() && !singleFile && !fs::is_directory(path)) {
        std::fprintf(stderr, "fernwhist check: %s is neither a content folder nor a scene file\n", path.c_str());
        return 2;
    }
    SessionOptions options;
    // A folder given as `path` is itself the content folder, and `contentDir` is then ignored. A
    // scene file is checked within the content that `contentDir` leads to.
    options.contentDir = singleFile || path.empty() ? FindContentDir(contentDir) : path;
    options.console = false;
    options.dataDir = (fs::temp_directory_path() / "fernwhist-check").string();
    Session session(options);
    std::vector<std::string> errors;
    if (singleFile) {
        errors = engine::CheckSceneFile(session.World(), path);
    } else {
        engine::ContentReport report = engine::CheckContent(session.World());
        errors = report.errors;
        // Checks that span scenes (the level table, environments, activities, the letters' content) come
        // from the game.
        if (errors.empty()) {
            for (std::string& e : game::CheckMissionContent(session.World())) errors.push_back(std::move(e));
            for (std::string& e : game::CheckLearningContent(session.World())) errors.push_back(std::move(e));
        }
        // The mission and learning checks both run even if the first finds errors, so one run
        // reports both; this one waits until neither has any.
        if (errors.empty())
            for (std::string& e : game::CheckAiContent(session.World())) errors.push_back(std::move(e));
        if (errors.empty())
            std::printf("content OK: %d scenes, %d templates, %d assets\n", report.scenes, report.templates,
                        report.assets);
    }
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) std::fprintf(stderr, "%zu error(s)\n", errors.size());
    return errors.empty() ? 0 : 2;
}

}  // namespace app
