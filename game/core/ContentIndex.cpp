/*
 * Reads one scene file into description_ and indexes its components by type name for Of. The
 * constructor completes the description before walking it, because components_ and every
 * FoundComponent hold pointers into it. Results are therefore valid only while the index lives and
 * its description stays unchanged.
 */
#include "game/core/ContentIndex.h"

#include "engine/core/ReadContext.h"
#include "engine/core/Registry.h"
#include "engine/scene/Resources.h"

namespace game {

const std::string& FoundComponent::File(std::string_view field) const {
    // With no field name the component's own scope is used, otherwise the field's; either one is
    // an index into the scene's scopes.
    return scene->scopes[static_cast<size_t>(field.empty() ? component->scope : component->ScopeOf(field))]
        .file;
}

ContentIndex::ContentIndex(engine::Resources& resources, const std::string& file) {
    engine::ReadContext ignored;
    description_ = resources.ReadFile(file, "scene", ignored);
    for (const engine::ObjectDescription& object : description_.objects) Collect(object);
}

std::vector<FoundComponent> ContentIndex::Of(const std::string& type) const {
    std::vector<FoundComponent> found;
    auto [begin, end] = components_.equal_range(type);
    for (auto it = begin; it != end; ++it) found.push_back({it->second, &description_});
    return found;
}

void ContentIndex::Collect(const engine::ObjectDescription& object) {
    // A component without a type has no name to be indexed under and is left out.
    for (const engine::ComponentDescription& c : object.components)
        if (c.type) components_.emplace(c.type->Name(), &c);
    for (const engine::ObjectDescription& child : object.children) Collect(child);
}

const engine::Value* Field(const engine::ComponentDescription& c, const char* name) {
    return c.fields.Find(name);
}

std::vector<engine::Value> Items(const engine::Value* list) {
    return list && list->IsList() ? list->Items() : std::vector<engine::Value>{};
}

std::string Text(const engine::Value* v) {
    return v && v->IsScalarLike() ? v->Text() : std::string();
}

}  // namespace game
