// What a member or an array element holds: null, a primitive, or a reference to a string, class
// instance or array owned by a Graph. References give objects their identity, so a graph can share an
// object between several slots and can hold cycles.
#pragma once

#include "engine/nrbf/Primitive.h"

#include <string>
#include <variant>

namespace engine::nrbf {

struct StringObject;
class ClassObject;
struct ArrayObject;

class Value {
  public:
    enum class Kind { Null, Primitive, String, Class, Array };

    Value() = default;
    Value(Primitive primitive) : value_(std::move(primitive)) {}
    Value(StringObject& string) : value_(&string) {}
    Value(ClassObject& object) : value_(&object) {}
    Value(ArrayObject& array) : value_(&array) {}

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&value_); }
    // The primitive of exactly type T (Int32 for std::int32_t), else null.
    template <class T>
    const T* As() const {
        const Primitive* primitive = AsPrimitive();
        return primitive ? primitive->As<T>() : nullptr;
    }
    const StringObject* AsString() const { return Node<StringObject>(); }
    StringObject* AsString() { return Node<StringObject>(); }
    const ClassObject* AsClass() const { return Node<ClassObject>(); }
    ClassObject* AsClass() { return Node<ClassObject>(); }
    const ArrayObject* AsArray() const { return Node<ArrayObject>(); }
    ArrayObject* AsArray() { return Node<ArrayObject>(); }

    // The address of the string, class instance or array held, null for null and primitives.
    const void* Identity() const;

    // For messages: "null", "Int32 5", "string \"Level1\"", "class PlayerData", "array of 10 Class
    // LevelData".
    std::string Describe() const;

  private:
    template <class T>
    T* Node() const {
        T* const* node = std::get_if<T*>(&value_);
        return node ? *node : nullptr;
    }

    std::variant<std::monostate, Primitive, StringObject*, ClassObject*, ArrayObject*> value_;
};

}  // namespace engine::nrbf
