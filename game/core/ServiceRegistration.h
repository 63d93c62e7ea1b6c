// How services hook into GameManager: the start-up list (AddStartup, in the creation step, while
// InitFromGameManager is set) and the frame list (AddTick / RemoveTick, the shared body of
// IUpdateOptimizer's AddUpdate and RemoveUpdate). Removal takes out the most recent entry and does
// nothing when no GameManager exists, as during scene teardown.
#pragma once

#include "engine/core/CallbackList.h"
#include "game/core/GameManager.h"

namespace Lume {

template <class T>
void AddStartup(T* self) {
    if (!self->InitFromGameManager) return;
    if (GameManager* gm = GameManager::Instance()) gm->m_InitAllBehavior.Add(engine::Callback::Bind<&T::Init>(self));
}

template <class T>
void AddTick(T* self) {
    if (GameManager* gm = GameManager::Instance()) gm->m_TickUpdate.Add(engine::Callback::Bind<&T::TickUpdate>(self));
}

template <class T>
void RemoveTick(T* self) {
    if (GameManager* gm = GameManager::Instance())
        gm->m_TickUpdate.Remove(engine::Callback::Bind<&T::TickUpdate>(self));
}

}  // namespace Lume
