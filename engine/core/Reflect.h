// Registration builders: one short chained line per field or operation, checked by the compiler.
//   r.Component<GameManager>("Lume.GameManager")
//       .Field("Player", &GameManager::Player)
//       .Field("m_TickUpdate", &GameManager::m_TickUpdate, kRuntime)
//       .Op("ChangeToDriveMode", &GameManager::ChangeToDriveMode);
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"

namespace engine {

// Bits for the flags argument of Field and Property; kRuntime ends up as FieldInfo::runtime.
enum FieldFlags : unsigned { kNone = 0, kRuntime = 1 };

namespace detail {

// The reference has to go first, because remove_cv does nothing to a reference type. This way
// const std::string& and std::string take the same branches below.
template <class A>
using Bare = std::remove_cv_t<std::remove_reference_t<A>>;
/// The registered type an argument names: the pointee for object arguments, else the value type.
template <class A>
using ArgType = std::remove_cv_t<std::remove_pointer_t<Bare<A>>>;

// Picks the argument kind at compile time. bool is tested before the integers because it is an
// integral type too, and enums travel as Int.
template <class A>
constexpr ArgKind ArgKindOf() {
    using B = Bare<A>;
    if constexpr (std::is_same_v<B, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<B>) return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_pointer_v<B>) {
        using P = std::remove_cv_t<std::remove_pointer_t<B>>;
        // Pointers to assets and components get their own kinds; other engine objects fall through
        // to Object. A pointer to something else, such as const char*, stops the build.
        if constexpr (std::is_base_of_v<Asset, P>) return ArgKind::Asset;
        else if constexpr (std::is_base_of_v<Component, P>) return ArgKind::Component;
        else {
            static_assert(std::is_base_of_v<Object, P>, "operation argument must point to an engine object");
            return ArgKind::Object;
        }
    } else {
        // The condition depends on B, so the assertion fires just when this branch is instantiated
        // for an unsupported type.
        static_assert(sizeof(B) == 0, "unsupported operation argument type");
        return ArgKind::None;
    }
}

// Stands in as the argument-name function of operations without a parameter, so argType can be
// called for them as well.
inline std::string NoArgName() { return {}; }

template <class F>
struct IsList : std::false_type {};
// Matches vectors with whatever allocator they use and exposes the element type for DescribeField.
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {
    using Element = E;
};

// Classifies a field by its C++ type. A codec marks its type as a record just by having a member
// kRecord, whose value is not looked at. Types that match no branch, such as an enum whose codec
// lacks kRecord, become Other.
template <class F>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<F, bool>) return FieldKind::Bool;
    else if constexpr (std::is_integral_v<F>) return FieldKind::Integer;
    else if constexpr (std::is_floating_point_v<F>) return FieldKind::Float;
    else if constexpr (std::is_same_v<F, std::string>) return FieldKind::String;
    else if constexpr (IsList<F>::value) return FieldKind::List;
    else if constexpr (requires { FieldCodec<F>::kRecord; }) return FieldKind::Record;
    else return FieldKind::Other;
}

// Fills in the type-derived part of a FieldInfo. For a list, bytes and recordType describe the
// element and not the vector: std::vector<float> gives kind List, elementKind Float and bytes 4
// where float has four bytes. Non-arithmetic types leave bytes at its default.
template <class F>
void DescribeField(FieldInfo& f) {
    f.kind = KindOf<F>();
    if constexpr (IsList<F>::value) {
        using E = typename IsList<F>::Element;
        f.elementKind = KindOf<E>();
        if constexpr (std::is_arithmetic_v<E>) f.bytes = sizeof(E);
        if constexpr (KindOf<E>() == FieldKind::Record) f.recordType = typeid(E);
    } else {
        if constexpr (std::is_arithmetic_v<F>) f.bytes = sizeof(F);
        if constexpr (KindOf<F>() == FieldKind::Record) f.recordType = typeid(F);
    }
}

// Passed to AddOp as a function and not called during registration, so the name is looked up when
// somebody asks for it and the argument's type may be registered after the operation.
template <class A>
std::string ArgTypeName() {
    using B = Bare<A>;
    if constexpr (std::is_pointer_v<B>) return RegisteredName(typeid(ArgType<A>), "Object");
    else if constexpr (std::is_enum_v<B>) return RegisteredName(typeid(B), "int");
    else return std::string(ArgKindName(ArgKindOf<A>()));
}

// Turns a stored call argument into the value the method takes. Plain values come from arg.value,
// while object pointers come from the handle in arg.object.
template <class A>
Bare<A> ConvertArg(const CallArg& arg) {
    using B = Bare<A>;
    if constexpr (std::is_same_v<B, bool>) return arg.value.AsBool();
    else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return static_cast<B>(arg.value.AsInt());
    else if constexpr (std::is_floating_point_v<B>) return static_cast<B>(arg.value.AsFloat());
    // A view points into the argument, which outlives the call.
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>)
        return B(arg.value.StoredText());
    else {
        using P = std::remove_cv_t<std::remove_pointer_t<B>>;
        // An unset or stale handle resolves to nullptr, and the casts below pass that on, so the
        // operation must be ready for a null argument.
        Object* object = Object::Resolve(arg.object);
        if constexpr (std::is_same_v<P, GameObject>) {
            // A component is accepted where a scene object is wanted and stands for the object it
            // sits on.
            if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
            return dynamic_cast<GameObject*>(object);
        } else if constexpr (std::is_base_of_v<Component, P>) {
            // An exact component wins; a scene object is then searched for a component of the
            // wanted type. A component of an unrelated type gives nullptr, without a look at its
            // siblings.
            if (auto* t = dynamic_cast<P*>(object)) return t;
            if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<P>();
            return nullptr;
        } else {
            return dynamic_cast<P*>(object);
        }
    }
}

}  // namespace detail

// Appends fields and operations to a TypeInfo it refers to but does not own. Each call returns the
// builder for chaining, and entries keep the order of the calls.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : type_(type) {}

    template <class F, class C>
    TypeBuilder& Field(const char* name, F C::*member, unsigned flags = kNone) {
        // C is deduced as the class that declares the member, so naming an inherited field yields
        // a base class here. That is allowed; a member of an unrelated class is not.
        static_assert(std::is_base_of_v<C, T>, "field must belong to the registered type");
        FieldInfo f;
        f.name = name;
        f.typeName = &FieldCodec<F>::TypeName;
        f.runtime = (flags & kRuntime) != 0;
        detail::DescribeField<F>(f);
        // self must be a T* turned into void*. The cast back adjusts nothing, so a pointer to a
        // base at another offset would read the wrong memory. CastFromObject yields the right
        // pointer.
        f.get = [member](const void* self) { return FieldCodec<F>::Write(static_cast<const T*>(self)->*member); };
        f.set = [member](void* self, const Value& v, ReadContext& ctx) {
            return FieldCodec<F>::Read(static_cast<T*>(self)->*member, v, ctx);
        };
        type_.fields_.push_back(std::move(f));
        return *this;
    }

    /// A field read and written through accessors (for state kept in another form).
    template <class F>
    TypeBuilder& Property(const char* name, F (*get)(const T&), void (*set)(T&, F), unsigned flags = kNone) {
        FieldInfo f;
        f.name = name;
        f.typeName = &FieldCodec<F>::TypeName;
        f.runtime = (flags & kRuntime) != 0;
        detail::DescribeField<F>(f);
        f.get = [get](const void* self) { return FieldCodec<F>::Write(get(*static_cast<const T*>(self))); };
        f.set = [set](void* self, const Value& v, ReadContext& ctx) {
            F value{};
            // Reading into a temporary means that a failed read never reaches the setter, leaving
            // the object as it was.
            if (!FieldCodec<F>::Read(value, v, ctx)) return false;
            // With a null setter the value is still parsed and its errors reported, but it is then
            // dropped and the read counts as successful.
            if (set) set(*static_cast<T*>(self), value);
            return true;
        };
        type_.fields_.push_back(std::move(f));
        return *this;
    }

    // Const and non-const methods have different pointer types, hence the paired overloads.
    // Results are discarded. An overloaded method needs a cast to choose which one is meant.
    template <class R, class C>
    TypeBuilder& Op(const char* name, R (C::*fn)()) {
        return AddOp(name, ArgKind::None, &detail::NoArgName, typeid(void), [fn](void* self, const CallArg&) { (static_cast<T*>(self)->*fn)(); });
    }
    template <class R, class C>
    TypeBuilder& Op(const char* name, R (C::*fn)() const) {
        return AddOp(name, ArgKind::None, &detail::NoArgName, typeid(void), [fn](void* self, const CallArg&) { (static_cast<T*>(self)->*fn)(); });
    }
    // ConvertArg returns a temporary that lives until the call ends, so a const reference
    // parameter can bind to it; a non-const lvalue reference does not compile.
    template <class R, class C, class A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A)) {
        return AddOp(name, detail::ArgKindOf<A>(), &detail::ArgTypeName<A>, typeid(detail::ArgType<A>),
                     [fn](void* self, const CallArg& arg) {
                         (static_cast<T*>(self)->*fn)(detail::ConvertArg<A>(arg));
                     });
    }
    template <class R, class C, class A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A) const) {
        return AddOp(name, detail::ArgKindOf<A>(), &detail::ArgTypeName<A>, typeid(detail::ArgType<A>),
                     [fn](void* self, const CallArg& arg) {
                         (static_cast<T*>(self)->*fn)(detail::ConvertArg<A>(arg));
                     });
    }

    TypeInfo& Info() { return type_; }

private:
    // The common end of the Op overloads. Here the method's signature is already hidden behind
    // invoke, which takes an untyped self and a CallArg.
    template <class F>
    TypeBuilder& AddOp(const char* name, ArgKind kind, std::string (*argType)(), std::type_index cpp, F&& invoke) {
        OperationInfo op;
        op.name = name;
        op.arg = kind;
        op.argType = argType;
        op.argCppType = cpp;
        op.invoke = std::forward<F>(invoke);
        type_.operations_.push_back(std::move(op));
        return *this;
    }

    TypeInfo& type_;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(TypeInfo& type) : type_(type) {}
    // Stores the value widened to 64 bits. Nothing here rejects repeats, so two names may share
    // one value.
    EnumBuilder& Value(const char* name, E value) {
        type_.enumValues_.emplace_back(name, static_cast<int64_t>(value));
        return *this;
    }

private:
    TypeInfo& type_;
};

// Returns the address of the T part of the object, or nullptr if it is not a T. The dynamic_cast
// must come before the conversion to void*, since the field and operation lambdas cast straight
// back to T*.
template <class T>
void* CastFromObject(Object* object) {
    return dynamic_cast<T*>(object);
}

namespace detail {

// typeid(void) marks a type registered without a base. Naming the type itself or an unrelated
// class as its base stops the build.
template <class T, class Base>
std::type_index BaseTypeOf() {
    if constexpr (std::is_void_v<Base>) {
        return typeid(void);
    } else {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "the base must be a base class of the type");
        return typeid(Base);
    }
}

}  // namespace detail

template <class T, class Base>
TypeBuilder<T> Registry::Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    auto type = std::make_unique<TypeInfo>(std::move(name), TypeKind::Component, typeid(T), detail::BaseTypeOf<T, Base>());
    // Abstract types and those without a default constructor are still registered, but their
    // factories stay unset.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type->createComponent_ = [] {
            auto c = std::make_unique<T>();
            // The hook mask is derived from the concrete type, so it has to be set before the
            // pointer is converted to the base class.
            if constexpr (std::is_base_of_v<Behaviour, T>) c->SetHooks(HookMaskOf<T>());
            return std::unique_ptr<engine::Component>(std::move(c));
        };
        // The shared_ptr<void> remembers how to delete a T, so the object is destroyed correctly
        // although its type is erased.
        type->create_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    type->fromObject_ = &CastFromObject<T>;
    // Add runs before the caller chains its fields, so it receives a type without fields or
    // operations; the builder fills in the registered TypeInfo afterwards.
    return TypeBuilder<T>(Add(std::move(type)));
}

// Works like Component, except that the factory hands out an Object pointer and there are no hooks
// to set.
template <class T, class Base>
TypeBuilder<T> Registry::Asset(std::string name) {
    static_assert(std::is_base_of_v<engine::Asset, T>);
    auto type = std::make_unique<TypeInfo>(std::move(name), TypeKind::Asset, typeid(T), detail::BaseTypeOf<T, Base>());
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type->createAsset_ = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        type->create_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    type->fromObject_ = &CastFromObject<T>;
    return TypeBuilder<T>(Add(std::move(type)));
}

// Records have no base and no cast from Object. The factory is unconditional, so a record type
// must be default-constructible to compile.
template <class T>
TypeBuilder<T> Registry::Record(std::string name) {
    auto type = std::make_unique<TypeInfo>(std::move(name), TypeKind::Record, typeid(T), typeid(void));
    type->create_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(Add(std::move(type)));
}

// Registers a type without factories, so it can serve as a base or a reference target but is not
// created by itself.
template <class T, class Base>
TypeBuilder<T> Registry::Abstract(std::string name, TypeKind kind) {
    auto type = std::make_unique<TypeInfo>(std::move(name), kind, typeid(T), detail::BaseTypeOf<T, Base>());
    // Types outside the Object hierarchy leave the cast unset.
    if constexpr (std::is_base_of_v<Object, T>) type->fromObject_ = &CastFromObject<T>;
    return TypeBuilder<T>(Add(std::move(type)));
}

// Enumerations get neither factory nor base; their content is the name and value pairs added
// through the returned builder.
template <class E>
EnumBuilder<E> Registry::Enum(std::string name) {
    auto type = std::make_unique<TypeInfo>(std::move(name), TypeKind::Enumeration, typeid(E), typeid(void));
    return EnumBuilder<E>(Add(std::move(type)));
}

}  // namespace engine
