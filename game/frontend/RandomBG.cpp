/*
 * Swaps in a random picture whenever the component is enabled, so showing the same loading screen
 * again draws anew.
 */
#include "game/frontend/RandomBG.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

void RandomBG::OnEnable() {
    auto* image = GetComponent<engine::Image>();
    // The empty test must come before the draw, since an empty list has no index to pick. On this
    // path the image keeps its current sprite.
    if (!image || LoadingBgs.empty()) {
        engine::Log::Warningf("{}: RandomBG needs an Image and at least one of LoadingBgs",
                              gameObject()->Path());
        return;
    }
    image->sprite = LoadingBgs[static_cast<size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(LoadingBgs.size())))];
}

void RandomBG::Register(engine::Registry& r) {
    r.Component<RandomBG>("RandomBG").Field("LoadingBgs", &RandomBG::LoadingBgs);
}
