/*
 * Holds one table of 32 layer names and uses it to convert layers and masks to and from scene
 * data. Names set through SetName must be in place before data that uses them is read.
 */
#include "engine/core/Layers.h"

#include <fmt/format.h>

#include <array>

namespace engine {
namespace {

// Slots not set here, such as 3, stay empty, which means unnamed.
std::array<std::string, 32> BuiltInNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltInNames();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetNames() { Names() = BuiltInNames(); }

bool ReadLayer(int& out, const Value& v, ReadContext& ctx) {
    if (!v.IsScalarLike()) {
        ctx.Error(v, "expected a layer name or number");
        return false;
    }
    // Names are tried before numbers, so a layer named "12" wins over layer 12.
    int layer = Layers::NameToLayer(v.Text());
    if (layer < 0) {
        int64_t number = -1;
        // Takes ReadInt's own error, so that a bad value is reported once, as an unknown layer.
        ReadContext quiet;
        if (ReadInt(number, v, quiet, 0, 31)) layer = static_cast<int>(number);
    }
    if (layer < 0) {
        ctx.Error(v, fmt::format("unknown layer \"{}\"", v.Text()));
        return false;
    }
    out = layer;
    return true;
}

Value FieldCodec<LayerMask>::Write(const LayerMask& mask) {
    if (mask.value == 0xFFFFFFFFu) return Value::String("Everything");
    Value list = Value::List();
    for (int i = 0; i < 32; ++i) {
        if (!mask.Contains(i)) continue;
        const std::string& name = Layers::LayerToName(i);
        // Unnamed layers go out as numbers, which ReadLayer accepts: with the built-in names, mask
        // 0x28 (bits 3 and 5) becomes [3, UI].
        list.Push(name.empty() ? Value::Int(i) : Value::String(name));
    }
    return list;
}

bool FieldCodec<LayerMask>::Read(LayerMask& out, const Value& v, ReadContext& ctx) {
    if (v.IsScalarLike() && (v.Text() == "Everything" || v.Text() == "Nothing")) {
        out = v.Text() == "Everything" ? LayerMask::Everything() : LayerMask::Nothing();
        return true;
    }
    if (v.IsScalarLike()) {
        int64_t bits = 0;
        // The range admits signed and unsigned spellings of the same bits: -1 and 4294967295 both
        // give a full mask.
        if (!ReadInt(bits, v, ctx, INT32_MIN, UINT32_MAX)) return false;
        out.value = static_cast<uint32_t>(bits);
        return true;
    }
    if (!v.IsList()) {
        ctx.Error(v, "expected a list of layer names, a number, Everything or Nothing");
        return false;
    }
    // Gathered in a local, so a bad item leaves `out` untouched. ReadLayer yields 0 to 31, which
    // keeps the shift in range.
    LayerMask mask{0};
    for (const Value& item : v.Items()) {
        int layer = 0;
        if (!ReadLayer(layer, item, ctx)) return false;
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

}  // namespace engine
