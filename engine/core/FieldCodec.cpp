/*
 * Converts field values between C++ and the neutral Value form. The scalar readers accept typed
 * values as well as plain text and report a mismatch to ctx at the value concerned; the codecs for
 * rotations, colours, curves and gradients are built on them. Those codecs read into locals and
 * assign out only on success, so a failed read keeps the old field. References are resolved
 * through ctx, and records are handed on to their TypeInfo.
 */
#include "engine/core/FieldCodec.h"
#include "engine/core/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Only unquoted text may stand for a number or a bool, so 5 written in quotes is refused as an
// integer.
bool IsNumberText(const Value& v) { return v.GetKind() == Value::Kind::Scalar && !v.Quoted(); }

const char* KindText(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: return "null";
        case Value::Kind::List: return "a list";
        case Value::Kind::Map: return "a map";
        case Value::Kind::Object: return "a reference";
        default: return "text";
    }
}

}  // namespace

// to_chars gives the shortest decimal that reads back as the same float, and parsing it as a
// double drops the digits that plain widening would show: 0.1f becomes 0.1, not 0.10000000149.
// Infinities and NaN are just widened.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

// An unregistered type is no error here: the fallback stands in, so a type name can be shown in
// either case.
std::string RegisteredName(const std::type_info& type, const char* fallback) {
    const TypeInfo* info = Registry::Global().Find(std::type_index(type));
    return info ? info->Name() : fallback;
}

bool ReadBool(bool& out, const Value& v, ReadContext& ctx) {
    if (v.GetKind() == Value::Kind::Bool) {
        out = v.AsBool();
        return true;
    }
    if (IsNumberText(v) && (v.Text() == "true" || v.Text() == "false")) {
        out = v.Text() == "true";
        return true;
    }
    ctx.Error(v, fmt::format("expected true or false, got {}{}", KindText(v),
                             v.IsScalarLike() ? " \"" + v.Text() + "\"" : ""));
    return false;
}

bool ReadInt(int64_t& out, const Value& v, ReadContext& ctx, int64_t min, int64_t max) {
    int64_t parsed = 0;
    bool ok = false;
    if (v.GetKind() == Value::Kind::Int) {
        parsed = v.AsInt();
        ok = true;
    } else if (IsNumberText(v)) {
        const std::string text = v.Text();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be used up: for 12px, from_chars stops after 12 and reports no
        // error, so only the end position shows the problem.
        ok = ec == std::errc() && end == text.data() + text.size();
    }
    if (!ok) {
        ctx.Error(v, fmt::format("expected an integer, got {}{}", KindText(v),
                                 v.IsScalarLike() ? " \"" + v.Text() + "\"" : ""));
        return false;
    }
    // Both bounds are allowed values. Parsing in 64 bits first lets a narrower field refuse a
    // number instead of wrapping it: for a 32-bit int, 3000000000 parses but lies above
    // 2147483647.
    if (parsed < min || parsed > max) {
        ctx.Error(v, fmt::format("{} is out of range {}..{}", parsed, min, max));
        return false;
    }
    out = parsed;
    return true;
}

bool ReadFloat(double& out, const Value& v, ReadContext& ctx) {
    if (v.GetKind() == Value::Kind::Float) {
        out = v.AsFloat();
        return true;
    }
    if (v.GetKind() == Value::Kind::Int) {
        out = static_cast<double>(v.AsInt());
        return true;
    }
    if (IsNumberText(v)) {
        const std::string text = v.Text();
        double parsed = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // from_chars also accepts inf and nan, so the isfinite test is needed to refuse them.
        if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(parsed)) {
            out = parsed;
            return true;
        }
    }
    ctx.Error(v, fmt::format("expected a number, got {}{}", KindText(v),
                             v.IsScalarLike() ? " \"" + v.Text() + "\"" : ""));
    return false;
}

// Null reads as empty text. Quoting is not looked at, unlike in the number readers, so an unquoted
// word or number can fill a string.
bool ReadText(std::string& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (v.IsScalarLike()) {
        out = v.Text();
        return true;
    }
    ctx.Error(v, fmt::format("expected text, got {}", KindText(v)));
    return false;
}

// Stores each number as soon as it is read and leaves the slots past the end of the list alone, so
// callers preset the values that may be left out. After a false result the array may be partly
// filled and should not be used.
bool ReadFloats(float* out, size_t min, size_t n, const Value& v, ReadContext& ctx) {
    if (!v.IsList() || v.Items().size() < min || v.Items().size() > n) {
        ctx.Error(v, min == n ? fmt::format("expected a list of {} numbers", n)
                              : fmt::format("expected a list of {} to {} numbers", min, n));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.Items().size(); ++i) {
        double d = 0;
        if (ReadFloat(d, v.Items()[i], ctx)) out[i] = static_cast<float>(d);
        else ok = false;
    }
    return ok;
}

Value WriteFloats(const float* values, size_t n) {
    Value list = Value::List();
    for (size_t i = 0; i < n; ++i) list.Push(Value::Float(ShortestDouble(values[i])));
    return list;
}

bool ReadEnum(int64_t& out, const TypeInfo* type, const Value& v, ReadContext& ctx) {
    if (!type) {
        ctx.Error(v, "enumeration type is not registered");
        return false;
    }
    if (v.IsScalarLike()) {
        if (const int64_t* value = type->EnumValue(v.Text())) {
            out = *value;
            return true;
        }
    }
    // No name matched, so the registered names are collected to show in the message what would be
    // accepted.
    std::string names;
    for (const auto& [name, value] : type->EnumValues()) AppendJoined(names, ", ", name);
    ctx.Error(v, fmt::format("\"{}\" is not a value of {} ({})", v.Text(), type->Name(), names));
    return false;
}

// A live object is mapped through ctx and returned with true, even if the mapping gives null, and
// neither its type nor expectAsset is checked. The caller must check the type itself, as the Ref
// codec does with dynamic_cast.
bool ReadObjectReference(Object*& out, const Value& v, ReadContext& ctx, const std::type_info& expected,
                         const char* expectedName, bool expectAsset) {
    (void)expected;
    out = nullptr;
    if (v.IsNull()) return true;
    if (v.GetKind() == Value::Kind::Object) {
        out = ctx.MapLiveObject(v.AsObject());
        return true;
    }
    if (v.IsMap()) {
        if (const Value* asset = v.Find("asset")) {
            if (!expectAsset) {
                ctx.Error(v, fmt::format("expected a reference to a {}, not an asset", expectedName));
                return false;
            }
            out = ctx.ResolveAsset(*asset, asset->Text());
            // A failed lookup has to return false, because null together with true means that the
            // data asked for no object.
            return out != nullptr;
        }
        if (const Value* ref = v.Find("ref")) {
            if (expectAsset) {
                ctx.Error(v, fmt::format("expected {{asset: path}} for a {}", expectedName));
                return false;
            }
            GameObject* object = ctx.ResolveObject(*ref, ref->Text());
            if (!object) return false;
            // From here on out holds the game object even if the component lookup below fails, so
            // callers may use it only after a true result.
            out = object;
            if (const Value* component = v.Find("component")) {
                const TypeInfo* type = Registry::Global().Find(component->Text());
                if (!type) {
                    ctx.Error(*component, fmt::format("unknown component type \"{}\"", component->Text()));
                    return false;
                }
                Component* c = object->GetComponent(*type);
                if (!c) {
                    ctx.Error(*component, fmt::format("\"{}\" has no {} component", ref->Text(), type->Name()));
                    return false;
                }
                out = c;
            }
            return true;
        }
    }
    ctx.Error(v, expectAsset ? "expected {asset: path} or null" : "expected {ref: id} or null");
    return false;
}

// The record codec passes the result of its registry lookup straight in, so an unregistered type
// arrives as null and is reported here.
bool ReadRecordFields(const TypeInfo* type, void* self, const Value& v, ReadContext& ctx) {
    if (!type) {
        ctx.Error(v, "record type is not registered");
        return false;
    }
    return type->ReadRecordFields(self, v, ctx);
}

// Several sets of angles can describe one rotation, so the angles written may differ from those
// once read.
Value FieldCodec<Quaternion>::Write(const Quaternion& q) {
    Vector3 e = q.EulerAngles();
    return FieldCodec<Vector3>::Write(e);
}

bool FieldCodec<Quaternion>::Read(Quaternion& out, const Value& v, ReadContext& ctx) {
    Vector3 e;
    if (!FieldCodec<Vector3>::Read(e, v, ctx)) return false;
    out = Quaternion::Euler(e);
    return true;
}

Value FieldCodec<Color>::Write(const Color& c) {
    const float values[4] = {c.r, c.g, c.b, c.a};
    return WriteFloats(values, 4);
}

bool FieldCodec<Color>::Read(Color& out, const Value& v, ReadContext& ctx) {
    if (v.IsScalarLike()) {
        if (auto parsed = FromHex(v.Text())) {
            out = *parsed;
            return true;
        }
        ctx.Error(v, fmt::format("\"{}\" is not a colour (#RRGGBB or #RRGGBBAA)", v.Text()));
        return false;
    }
    // Alpha starts at 1, so a list of three such as [1, 0.5, 0] gives a fully opaque colour.
    float values[4] = {0, 0, 0, 1};
    if (!ReadFloats(values, 3, 4, v, ctx)) return false;
    out = Color{values[0], values[1], values[2], values[3]};
    return true;
}

Value FieldCodec<AnimationCurve>::Write(const AnimationCurve& c) {
    Value list = Value::List();
    for (const Keyframe& k : c.keys) {
        const float values[4] = {k.time, k.value, k.inTangent, k.outTangent};
        list.Push(WriteFloats(values, 4));
    }
    return list;
}

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out = AnimationCurve();
        return true;
    }
    if (!v.IsList()) {
        ctx.Error(v, "expected a list of keys [time, value, inTangent, outTangent]");
        return false;
    }
    // Keys go into a local curve: one bad key ends the read, and out keeps the curve it had.
    AnimationCurve curve;
    for (const Value& key : v.Items()) {
        // Tangents that are left out stay 0: [0.5, 2] becomes a key at time 0.5 with value 2 and
        // both tangents 0.
        float values[4] = {0, 0, 0, 0};
        if (!ReadFloats(values, 2, 4, key, ctx)) return false;
        curve.AddKey(Keyframe{values[0], values[1], values[2], values[3]});
    }
    out = std::move(curve);
    return true;
}

Value FieldCodec<Gradient>::Write(const Gradient& g) {
    Value map = Value::Map();
    Value colors = Value::List();
    for (const GradientColorKey& k : g.colorKeys) {
        Value entry = Value::List();
        entry.Push(Value::Float(k.time));
        entry.Push(FieldCodec<Color>::Write(k.color));
        colors.Push(std::move(entry));
    }
    Value alphas = Value::List();
    for (const GradientAlphaKey& k : g.alphaKeys) {
        const float values[2] = {k.time, k.alpha};
        alphas.Push(WriteFloats(values, 2));
    }
    map.Set("colors", std::move(colors));
    map.Set("alphas", std::move(alphas));
    return map;
}

bool FieldCodec<Gradient>::Read(Gradient& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out = Gradient();
        return true;
    }
    if (!v.IsMap()) {
        ctx.Error(v, "expected {colors: [[time, colour], ...], alphas: [[time, alpha], ...]}");
        return false;
    }
    // If colors or alphas is missing from the map, that part stays as a default Gradient has it.
    // An unknown key fails the read, so a misspelt one does not go unnoticed.
    Gradient g;
    for (const auto& [key, list] : v.Entries()) {
        if ((key != "colors" && key != "alphas") || !list.IsList()) {
            ctx.Error(list, fmt::format("unexpected gradient entry \"{}\"", key));
            return false;
        }
        for (const Value& item : list.Items()) {
            if (!item.IsList() || item.Items().size() != 2) {
                ctx.Error(item, "expected [time, value]");
                return false;
            }
            double time = 0;
            if (!ReadFloat(time, item.Items()[0], ctx)) return false;
            if (key == "colors") {
                Color c;
                if (!FieldCodec<Color>::Read(c, item.Items()[1], ctx)) return false;
                // The data puts the time first but the key structs put it last, hence the swap:
                // [0.5, [1, 0, 0]] is stored as red, then 0.5.
                g.colorKeys.push_back({c, static_cast<float>(time)});
            } else {
                double alpha = 0;
                if (!ReadFloat(alpha, item.Items()[1], ctx)) return false;
                g.alphaKeys.push_back({static_cast<float>(alpha), static_cast<float>(time)});
            }
        }
    }
    out = std::move(g);
    return true;
}

}  // namespace engine
