/*
 * Logs the version and the stored count, and registers the three fields by name. Print reads
 * AppsCount itself, not the length of Items.
 */
#include "game/services/MoreAppsDescriptor.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void MoreAppsDescriptor::Print() const {
    engine::Log::Infof("Version: {}, AppsCount: {}", Version, AppsCount);
}

void MoreAppsDescriptor::Register(engine::Registry& r) {
    r.Record<MoreAppsDescriptor>("MoreAppsDescriptor")
        .Field("AppsCount", &MoreAppsDescriptor::AppsCount)
        .Field("Version", &MoreAppsDescriptor::Version)
        .Field("Items", &MoreAppsDescriptor::Items);
}
