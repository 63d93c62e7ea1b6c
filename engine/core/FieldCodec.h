// How each field type reads from and writes to the neutral Value form. A codec has
//   static std::string TypeName();
//   static Value Write(const T&);
//   static bool Read(T& out, const Value& v, ReadContext& ctx);   // false after reporting to ctx
// Modules add codecs for their own value types by specialising FieldCodec.
#pragma once

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Value.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Scalar parsing shared by the codecs; each reports to ctx on failure.
bool ReadBool(bool& out, const Value& v, ReadContext& ctx);
bool ReadInt(int64_t& out, const Value& v, ReadContext& ctx, int64_t min, int64_t max);
bool ReadFloat(double& out, const Value& v, ReadContext& ctx);
bool ReadText(std::string& out, const Value& v, ReadContext& ctx);
/// A list of exactly `n` numbers (or between `min` and `n` when min < n).
bool ReadFloats(float* out, size_t min, size_t n, const Value& v, ReadContext& ctx);
Value WriteFloats(const float* values, size_t n);
/// Resolves {ref: path, component: Type} or {asset: path} to an object; null gives nullptr and true.
bool ReadObjectReference(Object*& out, const Value& v, ReadContext& ctx, const std::type_info& expected,
                         const char* expectedName, bool expectAsset);
/// The display name of a registered C++ type, or a fallback.
std::string RegisteredName(const std::type_info& type, const char* fallback);

/// Class types without a specialisation are registered records, read field by field.
template <class T, class = void>
struct FieldCodec {
    static constexpr bool kRecord = true;
    static std::string TypeName() { return RegisteredName(typeid(T), "record"); }
    static Value Write(const T& v);
    static bool Read(T& out, const Value& v, ReadContext& ctx);
};

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static Value Write(bool v) { return Value::Bool(v); }
    static bool Read(bool& out, const Value& v, ReadContext& ctx) { return ReadBool(out, v, ctx); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string TypeName() { return sizeof(T) > 4 ? "long" : "int"; }
    static Value Write(T v) { return Value::Int(static_cast<int64_t>(v)); }
    static bool Read(T& out, const Value& v, ReadContext& ctx) {
        int64_t parsed = 0;
        int64_t lo = std::is_signed_v<T> ? static_cast<int64_t>(std::numeric_limits<T>::min()) : 0;
        int64_t hi = sizeof(T) >= 8 ? std::numeric_limits<int64_t>::max()
                                    : static_cast<int64_t>(std::numeric_limits<T>::max());
        if (!ReadInt(parsed, v, ctx, lo, hi)) return false;
        out = static_cast<T>(parsed);
        return true;
    }
};

/// The double nearest to the shortest decimal form of a float, so 0.05f shows as 0.05, not 0.0500000007.
double ShortestDouble(float value);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string TypeName() { return "float"; }
    static Value Write(T v) {
        if constexpr (std::is_same_v<T, float>) return Value::Float(ShortestDouble(v));
        else return Value::Float(static_cast<double>(v));
    }
    static bool Read(T& out, const Value& v, ReadContext& ctx) {
        double parsed = 0;
        if (!ReadFloat(parsed, v, ctx)) return false;
        out = static_cast<T>(parsed);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static Value Write(const std::string& v) { return Value::String(v); }
    static bool Read(std::string& out, const Value& v, ReadContext& ctx) { return ReadText(out, v, ctx); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string TypeName() { return RegisteredName(typeid(T), "enum"); }
    static Value Write(T v) {
        const TypeInfo* type = Registry::Global().Find(typeid(T));
        const std::string* name = type ? type->EnumName(static_cast<int64_t>(v)) : nullptr;
        return name ? Value::String(*name) : Value::Int(static_cast<int64_t>(v));
    }
    static bool Read(T& out, const Value& v, ReadContext& ctx);
};

bool ReadEnum(int64_t& out, const TypeInfo* type, const Value& v, ReadContext& ctx);

template <class T>
bool FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>>::Read(T& out, const Value& v, ReadContext& ctx) {
    int64_t value = 0;
    if (!ReadEnum(value, Registry::Global().Find(typeid(T)), v, ctx)) return false;
    out = static_cast<T>(value);
    return true;
}

// Fixed-size float aggregates written as lists.
template <class T, size_t N, size_t Min = N>
struct FloatListCodec {
    static_assert(sizeof(T) == N * sizeof(float));
    static Value Write(const T& v) {
        float values[N];
        std::memcpy(values, &v, sizeof(T));
        return WriteFloats(values, N);
    }
    static bool Read(T& out, const Value& v, ReadContext& ctx) {
        float values[N];
        std::memcpy(values, &out, sizeof(T));
        if (!ReadFloats(values, Min, N, v, ctx)) return false;
        std::memcpy(&out, values, sizeof(T));
        return true;
    }
};

template <>
struct FieldCodec<Vector2> : FloatListCodec<Vector2, 2> {
    static std::string TypeName() { return "Vector2"; }
};
template <>
struct FieldCodec<Vector3> : FloatListCodec<Vector3, 3> {
    static std::string TypeName() { return "Vector3"; }
};
template <>
struct FieldCodec<Vector4> : FloatListCodec<Vector4, 4> {
    static std::string TypeName() { return "Vector4"; }
};
template <>
struct FieldCodec<Rect> : FloatListCodec<Rect, 4> {
    static std::string TypeName() { return "Rect"; }
};

/// Rotations are written as Euler degrees [x, y, z], like object rotations in scene files.
template <>
struct FieldCodec<Quaternion> {
    static std::string TypeName() { return "Rotation"; }
    static Value Write(const Quaternion& q);
    static bool Read(Quaternion& out, const Value& v, ReadContext& ctx);
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "Color"; }
    static Value Write(const Color& c);
    static bool Read(Color& out, const Value& v, ReadContext& ctx);
};

/// Curves are lists of keys [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> {
    static std::string TypeName() { return "AnimationCurve"; }
    static Value Write(const AnimationCurve& c);
    static bool Read(AnimationCurve& out, const Value& v, ReadContext& ctx);
};

/// Gradients are {colors: [[time, colour], ...], alphas: [[time, alpha], ...]}.
template <>
struct FieldCodec<Gradient> {
    static std::string TypeName() { return "Gradient"; }
    static Value Write(const Gradient& g);
    static bool Read(Gradient& out, const Value& v, ReadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
    static Value Write(const std::vector<T>& list) {
        Value out = Value::List();
        for (const T& item : list) out.Push(FieldCodec<T>::Write(item));
        return out;
    }
    static bool Read(std::vector<T>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (!v.IsList()) {
            ctx.Error(v, "expected a list");
            return false;
        }
        std::vector<T> items(v.Items().size());
        bool ok = true;
        for (size_t i = 0; i < items.size(); ++i) ok = FieldCodec<T>::Read(items[i], v.Items()[i], ctx) && ok;
        if (ok) out = std::move(items);
        return ok;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return RegisteredName(typeid(T), "Object"); }
    static Value Write(const Ref<T>& ref) { return Value::ObjectRef(ref.Get()); }
    static bool Read(Ref<T>& out, const Value& v, ReadContext& ctx) {
        Object* object = nullptr;
        if (!ReadObjectReference(object, v, ctx, typeid(T), TypeName().c_str(), std::is_base_of_v<Asset, T>))
            return false;
        if (!object) {
            out = nullptr;
            return true;
        }
        T* typed = ResolveTyped(object);
        if (!typed) {
            ctx.Error(v, "the referenced object is not a " + TypeName());
            return false;
        }
        out = typed;
        return true;
    }

private:
    static T* ResolveTyped(Object* object) {
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
            return dynamic_cast<GameObject*>(object);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* t = dynamic_cast<T*>(object)) return t;
            if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
            if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject()->GetComponent<T>();
            return nullptr;
        } else {
            return dynamic_cast<T*>(object);
        }
    }
};

// Registered records: a map of their fields; fields missing from the map keep their defaults.
bool ReadRecordFields(const TypeInfo* type, void* self, const Value& v, ReadContext& ctx);

template <class T, class E>
Value FieldCodec<T, E>::Write(const T& v) {
    const TypeInfo* type = Registry::Global().Find(typeid(T));
    return type ? type->WriteFields(&v) : Value();
}

template <class T, class E>
bool FieldCodec<T, E>::Read(T& out, const Value& v, ReadContext& ctx) {
    return ReadRecordFields(Registry::Global().Find(typeid(T)), &out, v, ctx);
}

}  // namespace engine
