// The 32 object layers by name, and layer masks for queries. Layers 0 to 7 are the engine's own
// (Default, TransparentFX, Ignore Raycast, Water, UI); content names the rest in build.yaml.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

class Layers {
public:
    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Forgets content-defined names (keeps the engine's own).
    static void ResetNames();
};

/// A set of layers as a bit mask; scene files write it as a list of layer names or a number.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Nothing() { return {0}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

/// Reads a layer given by name or number; reports unknown names.
bool ReadLayer(int& out, const Value& v, ReadContext& ctx);

template <>
struct FieldCodec<LayerMask> {
    static std::string TypeName() { return "LayerMask"; }
    static Value Write(const LayerMask& mask);
    static bool Read(LayerMask& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
