/*
 * Keeps one overlay through a static reference and ends it with a timer. Start and NOW choose what
 * to destroy in the same way, through InScreenOne and Host.
 */
#include "game/services/load.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/InHouseObjects.h"

namespace {
constexpr float kOverlaySeconds = 5;
}

bool load::InScreenOne() const {
    const engine::Transform* parent = transform()->Parent();
    // Only the direct parent's name counts, not one further up.
    return parent && parent->gameObject()->Name() == "1";
}

engine::GameObject* load::Host() const {
    engine::Transform* parent = transform()->Parent();
    return parent ? parent->gameObject() : gameObject();
}

void load::Start() {
    Invoke("NOW", kOverlaySeconds);
    if (instance && instance.Get() != this) {
        // A later copy removes what NOW would have removed, so it leaves no empty host behind.
        engine::Object::Destroy(InScreenOne() ? gameObject() : Host());
        return;
    }
    instance = this;
}

void load::NOW() {
    if (InScreenOne()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (engine::Prefs::GetInt(PrefKeys::Hbanner) == 1 && engine::Prefs::GetInt(PrefKeys::banner) != 0) {
        // The old banner is given up before its replacement is created, so the lookup by name
        // can't pick the new one.
        if (engine::GameObject* old = game::Named("Ban(Clone)")) engine::Object::Destroy(old);
        if (engine::GameObject* strip = game::ChildAt(game::CreateInHouseAd("Ban"), {0}))
            strip->SetActive(true);
    }
    engine::Object::Destroy(Host());
}

void load::Register(engine::Registry& r) {
    r.Component<load>("load").Op("NOW", &load::NOW);
}
