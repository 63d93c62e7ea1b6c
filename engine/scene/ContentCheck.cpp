/*
 * Pushes content through the building code a run uses, keeps it dormant, and returns the problems
 * as text. BuildDormant is the common path for scene files and visited templates: it reads a file
 * into a scratch scene, applies the fields, shows the result to a visitor if there is one, and
 * unloads the scene. CheckContent adds the build list, the template check in Resources and the
 * data assets, then drops repeated messages.
 */
#include "engine/scene/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Looks at the folder itself, not below it, and a missing folder counts as empty. Sorting is
// needed because directory iteration has no defined order, and reports should come out the same
// each time.
std::vector<fs::path> YamlFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Template names are their paths below resources/ without the extension ("levels/SchoolRun").
std::vector<std::string> TemplateNames(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::is_directory(dir)) return names;
    // generic_string writes "/" on every platform, so the names match those used in content files.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml")
            names.push_back(fs::relative(entry.path(), dir).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A scene or template file built dormant, shown to `visit` and thrown away.
std::vector<std::string> BuildDormant(World& world, const std::string& path, const char* kind,
                                      const ContentOriginVisitor& visit) {
    world.Service<SceneManager>().Build();  // names the content's layers, as a run does before loading
    // The builder is also the read context passed to ReadFile, so parse problems and field
    // problems end up in one list.
    SceneBuilder builder(path, world.Service<AssetDatabase>());
    SceneDescription description = world.Service<Resources>().ReadFile(path, kind, builder);
    Scene* scratch = world.CreateScene("check:" + path, path, -1);
    scratch->SetLoaded(false);
    // The builder keeps pointers into `description`, which must therefore stay alive and unchanged
    // until ApplyFields is done.
    builder.CreateObjects(description, scratch, nullptr);
    builder.ApplyFields();
    // Runs even when there were problems, so a visitor may meet objects whose fields were not all
    // read. The objects and the origin function are good only during the call, because the scene
    // is unloaded next.
    if (visit) visit(path, builder.Roots(), [&](const Component* c) { return builder.Origin(c); });
    world.UnloadScene(scratch);
    return builder.Errors();
}

}  // namespace

// The null visitor becomes an empty function, which BuildDormant skips.
std::vector<std::string> CheckSceneFile(World& world, const std::string& path) {
    return BuildDormant(world, path, "scene", nullptr);
}

// Adapts a visitor that does not want origins. `visit` must hold a function, since the lambda
// around it is never empty and calls it for each file.
std::vector<std::string> VisitContent(World& world, const ContentVisitor& visit) {
    return VisitContent(world, ContentOriginVisitor([&](const std::string& file, const std::vector<GameObject*>& roots,
                                                        const ComponentOrigin&) { visit(file, roots); }));
}

// Scenes come first, then templates, each group sorted. Messages are returned as they come,
// repeats included.
std::vector<std::string> VisitContent(World& world, const ContentOriginVisitor& visit) {
    const fs::path content = world.Options().contentDir;
    std::vector<std::string> errors;
    for (const fs::path& file : YamlFiles(content / "scenes"))
        Append(errors, BuildDormant(world, file.string(), "scene", visit));
    for (const std::string& name : TemplateNames(content / "resources"))
        Append(errors, BuildDormant(world, (content / "resources" / (name + ".yaml")).string(), "template", visit));
    return errors;
}

ContentReport CheckContent(World& world) {
    ContentReport report;
    const fs::path content = world.Options().contentDir;
    const BuildList& build = world.Service<SceneManager>().Build();
    Append(report.errors, build.errors);
    const std::string buildFile = (content / "build.yaml").string();
    // Finds listed scenes without a file. The loop after it goes by the files on disk, so a scene
    // left out of the build list is checked too.
    for (const std::string& name : build.scenes)
        if (!fs::exists(content / "scenes" / (name + ".yaml")))
            report.errors.push_back(fmt::format("{}: scene \"{}\" has no file scenes/{}.yaml", buildFile, name, name));
    for (const fs::path& file : YamlFiles(content / "scenes")) {
        // The counters tell how many files were tried, not how many passed.
        ++report.scenes;
        Append(report.errors, CheckSceneFile(world, file.string()));
    }
    for (const std::string& name : TemplateNames(content / "resources")) {
        ++report.templates;
        Append(report.errors, world.Service<Resources>().Check(name));
    }
    AssetDatabase& assets = world.Service<AssetDatabase>();
    for (const std::string& path : assets.ListAll()) {
        ++report.assets;
        std::string error;
        const Asset* asset = assets.Load(path, error);
        if (!asset) {
            report.errors.push_back(error);
            continue;
        }
        // YAML assets are listed without their extension, so it is put back for the message:
        // "probes/biped" becomes probes/biped.yaml, while "sounds/click.wav" stays as it is.
        const fs::path named(path);
        const std::string file =
            (fs::path(assets.AssetsDir()) / (named.has_extension() ? path : path + ".yaml")).string();
        for (const std::string& problem : asset->Check(assets.AssetsDir()))
            report.errors.push_back(fmt::format("{}: {}", file, problem));
    }
    // A broken asset shows up once for each scene that uses it and once on its own; list it once.
    std::vector<std::string> unique;
    // Keeps the first of equal messages and the order in which they were found, which sorting
    // would lose.
    for (const std::string& e : report.errors)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    report.errors = std::move(unique);
    return report;
}

}  // namespace engine
