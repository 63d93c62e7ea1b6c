/*
 * Keeps each registered type's description under both its name and its C++ type, and answers
 * lookups by either. A description finds its base through the global registry, and walks over
 * inherited fields and operations follow that chain. Reading goes from a map entry through
 * SettableField to the field's setter, on a pointer suited to the declaring type; writing runs the
 * getters into a new map. A refused field is reported through the ReadContext and the remaining
 * entries are still read.
 */
#include "engine/core/Registry.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/ReadContext.h"

namespace engine {

std::string_view TypeKindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Component: return "component";
        case TypeKind::Record: return "record";
        case TypeKind::Enumeration: return "enumeration";
        case TypeKind::Asset: return "data asset";
        case TypeKind::Object: return "object";
    }
    return "component";
}

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::Component: return "component";
        case ArgKind::Asset: return "asset";
    }
    return "none";
}

// The base is looked up on first use and then cached, so a derived type may be registered before
// its base. A failed lookup is not cached and is tried again on the next call. The search uses the
// global registry, so a base held only by another Registry is not found.
const TypeInfo* TypeInfo::Base() const {
    if (!base_ && baseType_ != typeid(void)) base_ = Registry::Global().Find(baseType_);
    return base_;
}

std::string TypeInfo::BaseName() const {
    const TypeInfo* base = Base();
    return base ? base->Name() : std::string();
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> all;
    // The recursion puts the root's fields first: a base with a and b under a type with c gives a,
    // b, c.
    if (const TypeInfo* base = Base()) all = base->AllFields();
    for (const FieldInfo& f : fields_) all.emplace_back(this, &f);
    return all;
}

std::vector<std::pair<const TypeInfo*, const OperationInfo*>> TypeInfo::AllOperations() const {
    std::vector<std::pair<const TypeInfo*, const OperationInfo*>> all;
    if (const TypeInfo* base = Base()) all = base->AllOperations();
    for (const OperationInfo& op : operations_) all.emplace_back(this, &op);
    return all;
}

// Searches from this type towards the root, so a field redeclared in a derived type hides the
// base's. The returned type is the declarer, whose FromObject gives the pointer that the field's
// accessors need.
std::pair<const TypeInfo*, const FieldInfo*> TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return {t, &f};
    return {nullptr, nullptr};
}

// The most derived declaration wins, so a type can replace an operation of its base.
std::pair<const TypeInfo*, const OperationInfo*> TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const OperationInfo& op : t->operations_)
            if (op.name == name) return {t, &op};
    return {nullptr, nullptr};
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return createComponent_ ? createComponent_() : nullptr;
}

std::unique_ptr<Object> TypeInfo::CreateAsset() const { return createAsset_ ? createAsset_() : nullptr; }

// When two names share a value, the one declared first is returned.
const std::string* TypeInfo::EnumName(int64_t value) const {
    for (const auto& [name, v] : enumValues_)
        if (v == value) return &name;
    return nullptr;
}

// Returns a pointer so that an unknown name (null) stays distinct from an enumerator whose value
// is 0.
const int64_t* TypeInfo::EnumValue(std::string_view name) const {
    for (const auto& [n, v] : enumValues_)
        if (n == name) return &v;
    return nullptr;
}

std::pair<const TypeInfo*, const FieldInfo*> TypeInfo::SettableField(std::string_view name, const Value& at,
                                                                     ReadContext& ctx) const {
    auto found = FindField(name);
    if (!found.second) {
        ctx.Error(at, fmt::format("{} has no field \"{}\"", name_, name));
        return {nullptr, nullptr};
    }
    if (found.second->runtime) {
        ctx.Error(at, fmt::format("{}.{} is run-time state and cannot be set", name_, name));
        return {nullptr, nullptr};
    }
    return found;
}

bool TypeInfo::ReadEachField(const Value& fields, ReadContext& ctx, std::string_view skip, std::string_view where,
                             const std::function<void*(const TypeInfo&)>& self) const {
    // A null value counts as no fields given and succeeds; any other non-map value is an error.
    if (fields.IsNull()) return true;
    if (!fields.IsMap()) {
        ctx.Error(fields, fmt::format("expected the fields of {} as a map", name_));
        return false;
    }
    // Saved because the loop can rewrite ctx.where for each key; the caller's own location is put
    // back after the loop.
    const std::string outer = ctx.where;
    bool ok = true;
    for (const auto& [key, value] : fields.Entries()) {
        if (!skip.empty() && key == skip) continue;
        ctx.BeginField(key);
        if (!where.empty()) ctx.where = fmt::format("{}.{}", where, key);
        auto [owner, field] = SettableField(key, value, ctx);
        void* target = field ? self(*owner) : nullptr;
        // The setter comes before `ok` so that it still runs after an earlier failure: with a bad
        // first key and a good second, the second is applied and the result is false.
        ok = target && field->set(target, value, ctx) && ok;
    }
    ctx.where = outer;
    return ok;
}

// Each type in the chain sets its fields through its own view of the object (bases may sit at an offset).
bool TypeInfo::ReadFields(Object* object, const Value& fields, ReadContext& ctx, std::string_view skip,
                          std::string_view where) const {
    return ReadEachField(fields, ctx, skip, where, [object](const TypeInfo& owner) { return owner.FromObject(object); });
}

bool TypeInfo::ReadRecordFields(void* record, const Value& fields, ReadContext& ctx) const {
    return ReadEachField(fields, ctx, {}, {}, [record](const TypeInfo&) { return record; });
}

// Covers only this type's own fields, since `self` goes to the getters unchanged;
// WriteObjectFields handles inherited ones.
Value TypeInfo::WriteFields(const void* self) const {
    Value map = Value::Map();
    for (const FieldInfo& f : fields_) map.Set(f.name, f.get(self));
    return map;
}

// Each type in the chain reads through its own view of the object (bases may sit at an offset).
Value TypeInfo::WriteObjectFields(Object* object) const {
    Value map = Value::Map();
    for (auto [type, field] : AllFields())
        if (void* self = type->FromObject(object)) map.Set(field->name, field->get(self));
    return map;
}

Registry& Registry::Global() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> type) {
    TypeInfo& ref = *type;
    // The raw pointer must be stored before the move below empties `type`. byName_ owns the
    // description and byType_ only refers to it.
    byType_[type->CppType()] = type.get();
    byName_[type->Name()] = std::move(type);
    return ref;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : byName_) all.push_back(type.get());
    return all;
}

}  // namespace engine
