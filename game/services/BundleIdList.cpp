/*
 * Holds two lists of app identifiers on a component that others reach through a static reference,
 * with a lookup for either list.
 */
#include "game/services/BundleIdList.h"

#include <algorithm>

#include "engine/core/Reflect.h"

// The latest one created takes over the reference.
void BundleIdList::Awake() {
    instance = this;
}

bool BundleIdList::Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void BundleIdList::Register(engine::Registry& r) {
    r.Component<BundleIdList>("BundleIdList")
        .Field("urls", &BundleIdList::urls, engine::kRuntime)
        .Field("onlyOnDisplay", &BundleIdList::onlyOnDisplay, engine::kRuntime);
}
