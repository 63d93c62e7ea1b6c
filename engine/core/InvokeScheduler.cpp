/*
 * Keeps a list of delayed calls and runs those that are due. Add resolves the name once, and Run
 * calls through the stored operation. Entries hold the owner's handle, so a call whose owner no
 * longer resolves is dropped. Cancelling only marks an entry, as it may happen while Run walks the
 * list; Run erases marked entries at its end.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Absorbs rounding in summed times: a call due at 1.0000001 still runs at 1.0.
constexpr double kTimeSlack = 1e-6;
}

void InvokeScheduler::Add(Behaviour* owner, std::string_view name, float delay, float repeatRate) {
    const TypeInfo* type = owner->Type();
    auto [declaring, op] = type ? type->FindOperation(name) : std::pair<const TypeInfo*, const OperationInfo*>{};
    if (!op || op->arg != ArgKind::None) {
        Log::Errorf("{}: cannot invoke \"{}\": {} has no such operation without arguments",
                    owner->gameObject()->Path(), name, type ? type->Name() : "an unregistered type");
        return;
    }
    entries_.push_back({owner->Handle(), std::string(name), declaring, op,
                        world_.GetClock().gameTime + std::max(0.0f, delay), repeatRate, sequence_++});
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == owner->Handle() && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(Behaviour* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner->Handle()) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Behaviour* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner->Handle() && e.name == name;
    });
}

// Due calls run in the order they were scheduled; calls scheduled by a running call wait for the next frame.
void InvokeScheduler::Run() {
    const double now = world_.GetClock().gameTime;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > now + kTimeSlack) continue;
        auto* owner = static_cast<Behaviour*>(Object::Resolve(entries_[i].owner));
        if (!owner) {
            entries_[i].cancelled = true;
            continue;
        }
        // Updated before the call, so that the operation can cancel its own repeat. Counting from
        // the due time keeps the rhythm: due 2.0 with repeat 0.5, run at 2.1, is next due at 2.5,
        // not 2.6.
        if (entries_[i].repeat > 0) entries_[i].due += entries_[i].repeat;
        else entries_[i].cancelled = true;
        // A copy, because the operation may add entries and so reallocate the vector.
        const Entry call = entries_[i];
        world_.GetLifecycle().Guard(owner, call.name.c_str(), [&] {
            call.op->invoke(call.type->FromObject(owner), CallArg{});
        });
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace engine
