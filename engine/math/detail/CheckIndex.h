#pragma once

namespace engine::detail {

// Index checks for the component accessors: a bad index is a programming error, reported as
// std::out_of_range naming the type and the index.
[[noreturn]] void ThrowIndexOutOfRange(const char* what, int index, int count);

inline void CheckIndex(const char* what, int index, int count) {
    if (index < 0 || index >= count) [[unlikely]]
        ThrowIndexOutOfRange(what, index, count);
}

}  // namespace engine::detail
