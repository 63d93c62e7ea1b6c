// The registry of every component type, plain record, enumeration and data asset, with its fields and
// operations: how scene files find a factory by type name, how fields are read and written, how event
// lists and delayed calls find an operation by name, and what `fernwhist types` shows.
// Registration itself is written with the builders of engine/core/Reflect.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Asset;
class Behaviour;
class Component;
class ReadContext;
class TypeInfo;

enum class TypeKind { Component, Record, Enumeration, Asset, Object };
std::string_view TypeKindName(TypeKind kind);

/// What a field holds, for code that walks fields by their C++ form (the save file's mapping).
enum class FieldKind { Other, Bool, Integer, Float, String, Record, List };

struct FieldInfo {
    std::string name;
    /// The display type ("float", "list<Transform>"); asked late because it names other registered types.
    std::string (*typeName)() = nullptr;
    bool runtime = false;  ///< state the code keeps; shown in dumps, refused in scene files
    FieldKind kind = FieldKind::Other;
    FieldKind elementKind = FieldKind::Other;  ///< of a List's elements
    size_t bytes = 0;                          ///< of an Integer or Float (a List's elements for a List)
    /// The registered record type of a Record field or of a List's elements; void otherwise.
    std::type_index recordType = typeid(void);
    /// `self` points at an instance of the declaring type.
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value& value, ReadContext& context)> set;
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Component, Asset };
std::string_view ArgKindName(ArgKind kind);

/// An operation's argument as an event list or a delayed call passes it.
struct CallArg {
    Value value;          ///< bool, int, float or string arguments, parsed
    ObjectHandle object;  ///< object, component or asset arguments
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::string (*argType)() = nullptr;  ///< display type of the argument ("bool", "Transform", ...)
    std::type_index argCppType = typeid(void);
    std::function<void(void* self, const CallArg& arg)> invoke;
};

class TypeInfo {
public:
    /// `baseType` is the C++ type of the registered base, or void for none.
    TypeInfo(std::string name, TypeKind kind, std::type_index cppType, std::type_index baseType)
        : name_(std::move(name)), kind_(kind), cppType_(cppType), baseType_(baseType) {}

    const std::string& Name() const { return name_; }
    TypeKind Kind() const { return kind_; }
    std::type_index CppType() const { return cppType_; }
    /// The base's registered name, empty when there is no base.
    std::string BaseName() const;
    std::type_index BaseType() const { return baseType_; }
    const TypeInfo* Base() const;
    bool IsA(const TypeInfo* other) const;

    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    const std::vector<OperationInfo>& OwnOperations() const { return operations_; }
    /// Every field, base types first, each with the type that declares it.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    std::vector<std::pair<const TypeInfo*, const OperationInfo*>> AllOperations() const;
    std::pair<const TypeInfo*, const FieldInfo*> FindField(std::string_view name) const;
    std::pair<const TypeInfo*, const OperationInfo*> FindOperation(std::string_view name) const;

    bool CanCreate() const { return static_cast<bool>(create_); }
    /// A new default instance: a component, an asset, or a record (owned by the pointer).
    std::shared_ptr<void> CreateInstance() const { return create_ ? create_() : nullptr; }
    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<Object> CreateAsset() const;
    /// The instance pointer that fields and operations of this type expect, for an object of this type or
    /// of a type derived from it; nullptr if the object is of another type.
    void* FromObject(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }

    /// Enumeration values in declaration order.
    const std::vector<std::pair<std::string, int64_t>>& EnumValues() const { return enumValues_; }
    const std::string* EnumName(int64_t value) const;
    const int64_t* EnumValue(std::string_view name) const;

    /// The field `name` (a base type's included) as data files may set it; {nullptr, nullptr} after
    /// reporting at `at` why not: there is no such field, or it is run-time state.
    std::pair<const TypeInfo*, const FieldInfo*> SettableField(std::string_view name, const Value& at,
                                                               ReadContext& ctx) const;
    /// Reads a map of field values into an object of this type or of a derived one: the one reader of
    /// every data file's fields (scenes, templates and their overrides, data assets, state behaviours).
    /// The key `skip` is the caller's ("type"); a `where` prefix ("Player: RigidBody") names each field
    /// in problems ("Player: RigidBody.mass"). False when any field was refused.
    bool ReadFields(Object* object, const Value& fields, ReadContext& ctx, std::string_view skip = {},
                    std::string_view where = {}) const;
    /// The same for a record instance (a record field's value).
    bool ReadRecordFields(void* record, const Value& fields, ReadContext& ctx) const;

    /// The field values of a record instance, in order.
    Value WriteFields(const void* self) const;
    /// Every field value of a component or asset of this type (or a derived one), base fields first.
    Value WriteObjectFields(Object* object) const;

private:
    bool ReadEachField(const Value& fields, ReadContext& ctx, std::string_view skip, std::string_view where,
                       const std::function<void*(const TypeInfo&)>& self) const;

    template <class T>
    friend class TypeBuilder;
    template <class E>
    friend class EnumBuilder;
    friend class Registry;

    std::string name_;
    TypeKind kind_;
    std::type_index cppType_;
    std::type_index baseType_;
    mutable const TypeInfo* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<std::pair<std::string, int64_t>> enumValues_;
    std::function<std::shared_ptr<void>()> create_;
    std::function<std::unique_ptr<Component>()> createComponent_;
    std::function<std::unique_ptr<Object>()> createAsset_;
    void* (*fromObject_)(Object*) = nullptr;
};

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class Registry {
public:
    /// The process-wide registry, filled once at start by the Register*Types functions.
    static Registry& Global();

    /// Bases are named by their C++ types, so the compiler checks them: Component<Button, Selectable>.
    template <class T, class Base = engine::Behaviour>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class T, class Base = engine::Asset>
    TypeBuilder<T> Asset(std::string name);
    template <class E>
    EnumBuilder<E> Enum(std::string name);
    /// A type with operations but no factory (GameObject, abstract bases); Base void for none.
    template <class T, class Base = void>
    TypeBuilder<T> Abstract(std::string name, TypeKind kind);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// Every type in name order.
    std::vector<const TypeInfo*> All() const;

    TypeInfo& Add(std::unique_ptr<TypeInfo> type);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
