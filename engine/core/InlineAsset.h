// Data assets written inline in another file rather than in files of their own (a state's behaviours in
// an animation controller, a cut-scene clip's behaviour in its timeline): a map naming the registered
// type, which must derive from a given base, and its scene-data fields.
//   {type: SetFlagOnEnter, flag: Interacting}
#pragma once

#include <memory>

#include "engine/core/Value.h"

namespace engine {

class Asset;
class ReadContext;
class TypeInfo;

/// {type: Name, field: value, ...} with the scene-data fields only, so that it reads back.
Value WriteInlineAsset(const Asset& asset);
/// A new asset of the type the map names, which `base` must be or derive from; nullptr after reporting
/// why not. `what` names the kind in messages ("state behaviour").
std::unique_ptr<Asset> ReadInlineAsset(const Value& v, const TypeInfo& base, const char* what,
                                       ReadContext& ctx);

}  // namespace engine
