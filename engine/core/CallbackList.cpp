#include "engine/core/CallbackList.h"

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
    for (size_t i = items_->size(); i-- > 0;) {
        if ((*items_)[i] == callback) {
            Detach();
            items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CallbackList::Clear() { items_.reset(); }

void CallbackList::Invoke() const {
    if (Empty()) return;
    const std::shared_ptr<std::vector<Callback>> running = items_;
    for (const Callback& callback : *running) callback();
}

}  // namespace engine
