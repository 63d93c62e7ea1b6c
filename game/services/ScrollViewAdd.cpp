/*
 * Polls the first child each frame and turns what it finds into the AdLoaded flag, which falls
 * back to false when the list empties.
 */
#include "game/services/ScrollViewAdd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void ScrollViewAdd::Update() {
    if (transform()->ChildCount() == 0) {
        AdLoaded = false;
        return;
    }
    // Later children aren't examined. If the first has another name, AdLoaded keeps its previous
    // value.
    engine::GameObject* first = transform()->GetChild(0)->gameObject();
    if (first->Name() == "Scroll View AppItem(Clone)" ||
        first->Name() == "ScrollView Poster AppItem(Clone)") {
        first->SetActive(true);
        AdLoaded = true;
    }
}

void ScrollViewAdd::Register(engine::Registry& r) {
    r.Component<ScrollViewAdd>("ScrollViewAdd").Field("AdLoaded", &ScrollViewAdd::AdLoaded, engine::kRuntime);
}
