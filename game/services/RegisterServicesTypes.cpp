#include "game/services/RegisterServicesTypes.h"

#include "game/services/GoogleAnalytics.h"

namespace game {

void RegisterServicesTypes(engine::Registry& registry) { GoogleAnalytics::Register(registry); }

}  // namespace game
