/*
 * Hides and reveals one Image through its alpha and swaps its sprite for an entry of a list. The
 * Image is cached in `image`, which Awake fills and the setters look up again while it is unset.
 * Picking a sprite ends with it hidden, so the caller has to call setVisible to reveal it.
 */
#include "game/minigames/ClearImageBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace {
// Not quite 0, so that the picture still counts as drawn.
constexpr float kClearAlpha = 0.001f;
}  // namespace

void ClearImageBehaviour::Awake() {
    image = GetComponent<engine::Image>();
}

// The tint goes back to white with every call, so a colour authored on the Image does not survive
// the first one. Without an Image on the object nothing happens.
void ClearImageBehaviour::SetAlpha(float alpha) {
    if (!image) image = GetComponent<engine::Image>();
    if (image) image->color = {1, 1, 1, alpha};
}

void ClearImageBehaviour::setClear() {
    SetAlpha(kClearAlpha);
}

void ClearImageBehaviour::setVisible() {
    SetAlpha(1);
}

void ClearImageBehaviour::changeImage(int id) {
    if (!image) image = GetComponent<engine::Image>();
    if (!image) return;
    if (id >= 0 && id < static_cast<int>(clearImageList.size())) {
        image->sprite = clearImageList[static_cast<size_t>(id)];
    } else {
        engine::Log::Warningf("{}: clearImageList has no picture {} ({} entries)", gameObject()->Path(), id,
                              clearImageList.size());
        // With the sprite emptied, a later setVisible cannot reveal the picture of the previous
        // id.
        image->sprite = {};
    }
    setClear();
}

void ClearImageBehaviour::debugColor() {
    if (!image) return;
    const engine::Color c = image->color;
    engine::Log::Infof("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

void ClearImageBehaviour::Register(engine::Registry& r) {
    r.Component<ClearImageBehaviour>("ClearImageBehaviour")
        .Field("clearImageList", &ClearImageBehaviour::clearImageList)
        .Field("image", &ClearImageBehaviour::image, engine::kRuntime)
        .Op("setClear", &ClearImageBehaviour::setClear)
        .Op("setVisible", &ClearImageBehaviour::setVisible)
        .Op("changeImage", &ClearImageBehaviour::changeImage)
        .Op("debugColor", &ClearImageBehaviour::debugColor);
}
