#include "game/minigames/WriteDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/minigames/WriteLine.h"
#include "game/minigames/WriteManager.h"
#include "game/minigames/WritePanel.h"

namespace {

const std::vector<engine::Ref<WriteLine>>* LinesOf(const engine::Ref<WriteManager>& manager) {
    WritePanel* panel = manager ? manager->CurrentPanel() : nullptr;
    return panel ? &panel->lines : nullptr;
}

}  // namespace

// A panel without segments leaves nothing to trace: the button stays where it is, finished.
void WriteDrawer::InitDrawer() {
    isOver = false;
    currentIndex = 0;
    const auto* lines = LinesOf(writeManager);
    if (!lines || lines->empty() || !lines->front()) {
        engine::Log::Warningf("{}: there is no segment to trace", gameObject()->Path());
        isOver = true;
        return;
    }
    transform()->SetPosition(lines->front()->transform()->Position());
}

void WriteDrawer::OnDragStart(const engine::PointerEvent&) {
    tracedThisDrag_ = false;
}

// A drag that has finished a stroke draws no more: the pen waits at the next stroke's start for the
// finger to lift and come down again, so that each stroke is one touch and the lift after a finished
// stroke (which may end where the next begins) is never taken for a lift in the middle of one.
void WriteDrawer::OnDragMove(const engine::PointerEvent& event) {
    if (isOver || event.hovered != gameObject()) return;
    const auto* lines = LinesOf(writeManager);
    if (!lines || currentIndex >= static_cast<int>(lines->size())) return;
    if (const WriteLine* at = (*lines)[static_cast<size_t>(currentIndex)].Get(); at && at->isSparate && tracedThisDrag_)
        return;
    tracedThisDrag_ = true;
    if (WriteLine* line = (*lines)[static_cast<size_t>(currentIndex)].Get(); line && line->lineRef)
        line->lineRef->gameObject()->SetActive(true);
    ++currentIndex;
    if (currentIndex < static_cast<int>(lines->size())) {
        WriteLine* next = (*lines)[static_cast<size_t>(currentIndex)].Get();
        if (!next) return;
        transform()->SetPosition(next->transform()->Position());
        if (next->isSparate) writeManager->StrokeDone();
    } else {
        writeManager->PlayCompliSound();
        isOver = true;
    }
}

void WriteDrawer::OnDragStop(const engine::PointerEvent&) {
    const auto* lines = LinesOf(writeManager);
    if (isOver || !lines || currentIndex >= static_cast<int>(lines->size())) return;
    const WriteLine* line = (*lines)[static_cast<size_t>(currentIndex)].Get();
    if (line && !line->isSparate) writeManager->PlayMockSound();
}

void WriteDrawer::Register(engine::Registry& r) {
    r.Component<WriteDrawer>("WriteDrawer")
        .Field("writeManager", &WriteDrawer::writeManager)
        .Field("currentIndex", &WriteDrawer::currentIndex, engine::kRuntime)
        .Field("isOver", &WriteDrawer::isOver, engine::kRuntime)
        .Op("InitDrawer", &WriteDrawer::InitDrawer);
}
