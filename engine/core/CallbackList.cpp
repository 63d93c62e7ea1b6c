/*
 * Stores callbacks in a shared vector that is copied only when it must change while someone else
 * holds it. Invoke holds such a share, so Add, Remove and Clear called from a callback leave the
 * running pass alone.
 */
#include "engine/core/CallbackList.h"

#include "engine/core/Prefetch.h"

namespace engine {

void CallbackList::Detach() {
    if (!items_) items_ = std::make_shared<std::vector<Callback>>();
    else if (items_.use_count() > 1) items_ = std::make_shared<std::vector<Callback>>(*items_);
}

void CallbackList::Add(Callback callback) {
    Detach();
    items_->push_back(callback);
}

void CallbackList::Remove(Callback callback) {
    if (Empty()) return;
    // Counting down finds the latest equal entry first.
    for (size_t i = items_->size(); i-- > 0;) {
        if ((*items_)[i] == callback) {
            // The index stays valid because a copy keeps the order.
            Detach();
            items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CallbackList::Clear() { items_.reset(); }

void CallbackList::Invoke() const {
    if (Empty()) return;
    // This second owner raises the use count that Detach tests.
    const std::shared_ptr<std::vector<Callback>> running = items_;
    const std::vector<Callback>& list = *running;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Subscribers sit wherever they were allocated; fetching a few ahead hides the memory latency.
        if (i + 16 < count) Prefetch(list[i + 16].Target());
        list[i]();
    }
}

}  // namespace engine
