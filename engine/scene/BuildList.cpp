/*
 * Parses the build file into a BuildList and, as a side effect, renames the shared layer table.
 * Read walks the top-level keys in file order but holds back "physics" until the loop ends, since
 * its pairs may use layer names written further down. Problems gather in one ReadContext and
 * become text at the end. A bad entry is reported and skipped, so the rest of the file still takes
 * effect.
 */
#include "engine/scene/BuildList.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

// Layers may be named anywhere in the file, so this runs after the layers are read.
void ReadPhysics(const Value& physics, BuildList& list, ReadContext& ctx) {
    if (!physics.IsMap()) {
        ctx.Error(physics, "physics must be a map with \"ignore:\"");
        return;
    }
    for (const auto& [key, value] : physics.Entries()) {
        if (key != "ignore") {
            ctx.Error(value, fmt::format("unknown key \"physics.{}\"", key));
            continue;
        }
        if (!value.IsList()) {
            ctx.Error(value, "physics.ignore must list layer pairs, such as [Player, Vehicle]");
            continue;
        }
        for (const Value& pair : value.Items()) {
            if (!pair.IsList() || pair.Items().size() != 2) {
                ctx.Error(pair, "physics.ignore: expected a pair of layers, such as [Player, Vehicle]");
                continue;
            }
            int a = 0, b = 0;
            // Both layers are read even when the first fails, so one pass reports problems in
            // either; the pair is stored only when both are good.
            const bool first = ReadLayer(a, pair.Items()[0], ctx);
            if (ReadLayer(b, pair.Items()[1], ctx) && first) list.ignoredLayerPairs.emplace_back(a, b);
        }
    }
}

// A scene name is the file name of content/scenes/<Name>.yaml, so it must be one path component; a
// name that is not stays out of the list.
void ReadScenes(const Value& scenes, BuildList& list, ReadContext& ctx) {
    // The loop below relies on list.scenes[i] and scenes.Items()[i] being the same entry, so that
    // a problem points at the right line. That is why good names go to a second vector instead of
    // being erased in place.
    if (!FieldCodec<std::vector<std::string>>::Read(list.scenes, scenes, ctx)) return;
    std::vector<std::string> named;
    for (size_t i = 0; i < list.scenes.size(); ++i) {
        const std::string& name = list.scenes[i];
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            ctx.Error(scenes.Items()[i],
                      fmt::format("scene name \"{}\" is not a file name (no \"/\", \"\\\" or \"..\")", name));
        else
            named.push_back(name);
    }
    // Dropping a name shifts the build indices after it: [Menu, ../Old, Town] becomes [Menu,
    // Town], and Town has index 1.
    list.scenes = std::move(named);
}

}  // namespace

// The match is exact, and a name listed twice answers with its first index.
int BuildList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

BuildList BuildList::Read(const std::string& contentDir) {
    BuildList list;
    // Comes before parsing, so names from content read earlier do not linger even when this file
    // cannot be read.
    Layers::ResetNames();
    const std::string file = (std::filesystem::path(contentDir) / "build.yaml").string();
    YamlResult yaml = ParseYamlFile(file);
    if (!yaml.value) {
        list.errors.push_back(FormatProblem(file, {yaml.errorLine, yaml.errorLine ? "malformed YAML: " + yaml.error : yaml.error}));
        return list;
    }
    ReadContext ctx;
    const Value& root = *yaml.value;
    const Value* physics = nullptr;
    if (!root.IsMap()) ctx.Error(root, "expected \"scenes:\" with one \"- Name\" line per scene");
    for (const auto& [key, value] : root.Entries()) {
        if (key == "scenes") {
            ReadScenes(value, list, ctx);
        } else if (key == "layers") {
            if (!value.IsMap()) {
                ctx.Error(value, "layers must map numbers 8 to 31 to names");
                continue;
            }
            for (const auto& [number, name] : value.Entries()) {
                int64_t layer = 0;
                // The layer number is a map key, so it is wrapped in a scalar that ReadInt can
                // range-check, with the line borrowed from the name beside it. "8: Player" names
                // layer 8; "40: Player" is reported and names nothing.
                Value at = Value::Scalar(number);
                at.line = name.line;
                if (ReadInt(layer, at, ctx, 8, 31)) Layers::SetName(static_cast<int>(layer), name.Text());
            }
        } else if (key == "physics") {
            // Points into yaml.value, which lives until Read returns.
            physics = &value;
        } else {
            ctx.Error(value, fmt::format("unknown key \"{}\"", key));
        }
    }
    if (physics) ReadPhysics(*physics, list, ctx);
    for (const ReadProblem& p : ctx.problems) list.errors.push_back(FormatProblem(file, p));
    return list;
}

}  // namespace engine
