// A hint to fetch the cache line holding the start of an object (its vtable pointer and first fields)
// before it is used.
#pragma once

namespace engine {

inline void Prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace engine
