// Whether this is the family build, which sends no advertisement, analytics or cross-promotion request.
// Only the services' own sources include this header: they alone are compiled once per build kind, so
// the rest of the game never sees the difference.
#pragma once

namespace game {

#ifdef FW_FAMILY_BUILD
inline constexpr bool kFamilyBuild = true;
#else
inline constexpr bool kFamilyBuild = false;
#endif

}  // namespace game
