// Scene files read as data for the game's own content checks, which span files: a scene's components
// by registered type name, every object level and every placed template's objects included, with the
// file each field was written in, and plain readers of their fields.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/SceneDescription.h"

namespace engine {
class Resources;
}

namespace game {

struct FoundComponent {
    const engine::ComponentDescription* component;
    const engine::SceneDescription* scene;

    /// The file a field was written in (a placed template's, or the scene's when it overrides it).
    const std::string& File(std::string_view field = {}) const;
};

class ContentIndex {
  public:
    /// The engine's own check reports the file's problems.
    ContentIndex(engine::Resources& resources, const std::string& file);

    std::vector<FoundComponent> Of(const std::string& type) const;

  private:
    void Collect(const engine::ObjectDescription& object);

    engine::SceneDescription description_;
    std::multimap<std::string, const engine::ComponentDescription*> components_;
};

/// A field as written, or nullptr.
const engine::Value* Field(const engine::ComponentDescription& c, const char* name);
/// The entries of a list value; none for anything else.
std::vector<engine::Value> Items(const engine::Value* list);
/// A scalar's text; empty for anything else.
std::string Text(const engine::Value* v);

}  // namespace game
