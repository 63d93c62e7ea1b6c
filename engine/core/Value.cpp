/*
 * Builds, searches and compares values tagged with a kind. Each factory fills only the member that
 * belongs to its kind and leaves the others at their defaults, so the kind decides which accessor
 * has meaning. Maps are lists of pairs in insertion order.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

namespace engine {

Value Value::Bool(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

Value Value::Int(int64_t i) {
    Value v;
    v.kind_ = Kind::Int;
    v.int_ = i;
    return v;
}

Value Value::Float(double f) {
    Value v;
    v.kind_ = Kind::Float;
    v.float_ = f;
    return v;
}

Value Value::String(std::string s) {
    Value v;
    v.kind_ = Kind::String;
    v.text_ = std::move(s);
    return v;
}

Value Value::Scalar(std::string text, bool quoted) {
    Value v;
    v.kind_ = Kind::Scalar;
    v.text_ = std::move(text);
    v.quoted_ = quoted;
    return v;
}

Value Value::List(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::List;
    v.items_ = std::move(items);
    return v;
}

Value Value::Map() {
    Value v;
    v.kind_ = Kind::Map;
    return v;
}

Value Value::ObjectRef(const Object* object) {
    // A null reference becomes a Null value, so an Object value made here has a non-null pointer.
    if (!object) return Value();
    Value v;
    v.kind_ = Kind::Object;
    v.object_ = object;
    return v;
}

bool Value::IsScalarLike() const {
    return kind_ == Kind::Bool || kind_ == Kind::Int || kind_ == Kind::Float || kind_ == Kind::String ||
           kind_ == Kind::Scalar;
}

std::string Value::Text() const {
    switch (kind_) {
        case Kind::Bool: return bool_ ? "true" : "false";
        case Kind::Int: return std::to_string(int_);
        // Prints the shortest text that reads back as the same double: 0.1 gives "0.1", where
        // std::to_string would give "0.100000".
        case Kind::Float: return fmt::format("{}", float_);
        case Kind::String:
        case Kind::Scalar: return text_;
        default: return {};
    }
}

const Value* Value::Find(std::string_view key) const {
    // A linear search; the returned pointer holds only until the map's entries change.
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

void Value::Set(std::string key, Value v) {
    for (auto& [k, existing] : entries_)
        if (k == key) {
            // Replacing in place keeps the key unique and its position unchanged.
            existing = std::move(v);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(v));
}

bool operator==(const Value& a, const Value& b) {
    // No conversion between kinds: Int 1 differs from Float 1.0, and a String from a Scalar of the
    // same text.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Value::Kind::Null: return true;
        case Value::Kind::Bool: return a.bool_ == b.bool_;
        case Value::Kind::Int: return a.int_ == b.int_;
        case Value::Kind::Float: return a.float_ == b.float_;
        case Value::Kind::String:
        // Quoting and source line do not count.
        case Value::Kind::Scalar: return a.text_ == b.text_;
        case Value::Kind::List: return a.items_ == b.items_;
        // Order counts: the same pairs set in another order compare unequal.
        case Value::Kind::Map: return a.entries_ == b.entries_;
        case Value::Kind::Object: return a.object_ == b.object_;
    }
    return false;
}

}  // namespace engine
