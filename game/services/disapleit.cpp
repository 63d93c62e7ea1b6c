/*
 * Changes the banner's sorting order in two steps joined by a timer, with a preference that keeps
 * later starts from repeating them.
 */
#include "game/services/disapleit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UILayer.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

namespace {
constexpr int kBehind = -10;
constexpr int kFront = 2;

void SetBannerOrder(int order) {
    if (engine::UILayer* layer = game::LayerOf("Ban(Clone)")) layer->sortingOrder = order;
}
}  // namespace

void disapleit::Start() {
    if (engine::Prefs::GetInt(PrefKeys::disapleit) != 0) return;
    SetBannerOrder(kBehind);
    Invoke("disable", 1);
    // Set now and not in disable, so another copy starting within that second does nothing.
    engine::Prefs::SetInt(PrefKeys::disapleit, 1);
}

void disapleit::disable() {
    SetBannerOrder(kFront);
    engine::Transform* screen = transform();
    // Three steps reach the parent, its parent and the one above. If the chain ends sooner, screen
    // becomes null and nothing is switched off.
    for (int level = 0; level < 3 && screen; ++level) screen = screen->Parent();
    if (screen) screen->gameObject()->SetActive(false);
}

void disapleit::Register(engine::Registry& r) {
    r.Component<disapleit>("disapleit").Op("disable", &disapleit::disable);
}
