/*
 * Turns constraint flags into the name lists of scene files and back, and registers the same names
 * for reflection. The one name table serves all three. Writing takes matched flags off a remainder
 * until none are left; reading ors the flags of the names together.
 */
#include "engine/physics/RigidBodyConstraints.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Reflect.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

using C = RigidBodyConstraints;

// Groups come before their single flags, so that writing names a whole group with one word.
constexpr std::pair<const char*, C> kNames[] = {
    {"FreezeAll", C::FreezeAll},
    {"FreezePosition", C::FreezePosition},
    {"FreezeRotation", C::FreezeRotation},
    {"FreezePositionX", C::FreezePositionX},
    {"FreezePositionY", C::FreezePositionY},
    {"FreezePositionZ", C::FreezePositionZ},
    {"FreezeRotationX", C::FreezeRotationX},
    {"FreezeRotationY", C::FreezeRotationY},
    {"FreezeRotationZ", C::FreezeRotationZ},
    {"None", C::None},
};

// Adds the named flags to those already in out. Anything but a scalar counts as empty text, which
// matches no name, so it ends in the error too; out is then unchanged.
bool ReadName(C& out, const Value& v, ReadContext& ctx) {
    const std::string text = v.IsScalarLike() ? v.Text() : std::string();
    for (const auto& [name, flags] : kNames) {
        if (text == name) {
            out = out | flags;
            return true;
        }
    }
    std::string names;
    for (const auto& [name, flags] : kNames) AppendJoined(names, ", ", name);
    ctx.Error(v, fmt::format("\"{}\" is not a rigid body constraint ({})", text, names));
    return false;
}

}  // namespace

void RegisterRigidBodyConstraints(Registry& r) {
    EnumBuilder<C> builder = r.Enum<C>("RigidBodyConstraints");
    for (const auto& [name, flags] : kNames) builder.Value(name, flags);
}

// FreezePositionY with FreezeRotation is 2 + 56 = 58: FreezeAll (63) and FreezePosition (7) don't
// fit, FreezeRotation does and leaves 2, which FreezePositionY takes. No flags give an empty list.
Value FieldCodec<C>::Write(C flags) {
    Value list = Value::List();
    C left = flags;
    for (const auto& [name, group] : kNames) {
        // Every set contains None, so without the first test each list would end in "None".
        if (group != C::None && HasAll(left, group)) {
            list.Push(Value::String(name));
            left = left & ~group;
        }
    }
    return list;
}

bool FieldCodec<C>::Read(C& out, const Value& v, ReadContext& ctx) {
    C flags = C::None;
    bool ok = true;
    if (v.IsList()) {
        // ReadName stands before ok, so the items after a bad one are still read and their errors
        // reported.
        for (const Value& item : v.Items()) ok = ReadName(flags, item, ctx) && ok;
    } else {
        ok = ReadName(flags, v, ctx);
    }
    // One bad name leaves out as it was; an empty list reads as None.
    if (ok) out = flags;
    return ok;
}

}  // namespace engine
