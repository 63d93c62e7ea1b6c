// How the save file's record classes show their fields to the code that maps, reads and prints them:
// each has its class name as the save file writes it and a Fields function that hands every field, in
// declaration order, to a visitor as (name, field).
#pragma once

#include <concepts>
#include <string_view>

template <class T>
concept SaveRecord = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};
