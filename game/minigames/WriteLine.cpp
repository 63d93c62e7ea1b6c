/*
 * Gives a writing segment cached access to its own rectangle and registers its fields.
 */
#include "game/minigames/WriteLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

// A failed lookup leaves m_rt empty, so the next call searches again; callers have to expect
// nullptr.
engine::UIRect* WriteLine::rectTransform() {
    if (!m_rt) m_rt = GetComponent<engine::UIRect>();
    return m_rt.Get();
}

void WriteLine::Register(engine::Registry& r) {
    r.Component<WriteLine>("WriteLine")
        .Field("m_rt", &WriteLine::m_rt, engine::kRuntime)
        .Field("nextArea", &WriteLine::nextArea, engine::kRuntime)
        .Field("isSparate", &WriteLine::isSparate, engine::kRuntime)
        .Field("lineRef", &WriteLine::lineRef);
}
