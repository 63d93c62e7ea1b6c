#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the front end's components (menus, cash, saved progress) and the save file's records.
void RegisterFrontendTypes(engine::Registry& registry);
/// Registers the save file's records (GameData and the records it holds); further calls do nothing, so
/// the save mapping makes sure of them before it walks their fields.
void RegisterSaveRecords(engine::Registry& registry);

}  // namespace game
