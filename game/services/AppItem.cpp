/*
 * Writes one app's title, icon address and identifier to the log, and registers the same three
 * fields under their names.
 */
#include "game/services/AppItem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void AppItem::Print() const {
    engine::Log::Info("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id);
}

void AppItem::Register(engine::Registry& r) {
    r.Record<AppItem>("AppItem")
        .Field("AppTitle", &AppItem::AppTitle)
        .Field("IconUrl", &AppItem::IconUrl)
        .Field("Id", &AppItem::Id);
}
