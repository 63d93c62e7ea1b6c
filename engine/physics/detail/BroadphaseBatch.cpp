/*
 * Collects bodies and later enters them in an order that jumps across the batch. Each body's
 * batchAt_ holds its index while it waits, so removal blanks one entry without shifting the rest.
 */
#include "engine/physics/detail/BroadphaseBatch.h"

#include <bit>
#include <utility>

#include "engine/physics/detail/Body.h"

namespace engine::physics::detail {
namespace {

// With 3 bits, 3 (011) becomes 6 (110).
size_t Reversed(size_t value, int bits) {
    size_t reversed = 0;
    for (int b = 0; b < bits; ++b) reversed |= ((value >> b) & 1) << (bits - 1 - b);
    return reversed;
}

}  // namespace

void BroadphaseBatch::Add(Body& body) {
    body.batchAt_ = waiting_.size();
    waiting_.push_back(&body);
}

bool BroadphaseBatch::Remove(Body& body) {
    if (body.batchAt_ == kNone) return false;
    waiting_[body.batchAt_] = nullptr;
    body.batchAt_ = kNone;
    return true;
}

void BroadphaseBatch::Enter() {
    if (waiting_.empty()) return;
    const std::vector<Body*> batch = std::exchange(waiting_, {});
    // Five bodies need 3 bits: j runs to 7 and gives 0, 4, 2, 6, 1, 5, 3, 7, of which 6, 5 and 7
    // are skipped.
    const int bits = int(std::bit_width(batch.size() - 1));
    for (size_t j = 0; j < (size_t(1) << bits); ++j) {
        const size_t i = Reversed(j, bits);
        if (i >= batch.size() || !batch[i]) continue;
        batch[i]->batchAt_ = kNone;
        batch[i]->EnterBroadphase();
    }
}

}  // namespace engine::physics::detail
