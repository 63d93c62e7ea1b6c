#include "engine/anim/StateBehaviour.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"

namespace engine {
namespace {

// {type: Name, field: value, ...} with the scene-data fields only, so that it reads back.
Value WriteBehaviour(const StateBehaviour& behaviour) {
    Value map = Value::Map();
    const TypeInfo* type = behaviour.Type();
    if (!type) return map;
    map.Set("type", Value::String(type->Name()));
    auto* self = const_cast<StateBehaviour*>(&behaviour);
    for (auto [owner, field] : type->AllFields())
        if (!field->runtime) map.Set(field->name, field->get(owner->FromObject(self)));
    return map;
}

std::unique_ptr<StateBehaviour> ReadBehaviour(const Value& v, ReadContext& ctx) {
    const Value* typeName = v.IsMap() ? v.Find("type") : nullptr;
    if (!typeName) {
        ctx.Error(v, "a state behaviour is a map with its \"type\" and fields");
        return nullptr;
    }
    const TypeInfo* base = Registry::Global().Find<StateBehaviour>();
    const TypeInfo* type = Registry::Global().Find(typeName->Text());
    if (!type || !type->IsA(base) || !type->CanCreate()) {
        ctx.Error(*typeName,
                  fmt::format("\"{}\" is not a registered state behaviour type", typeName->Text()));
        return nullptr;
    }
    std::unique_ptr<StateBehaviour> behaviour(static_cast<StateBehaviour*>(type->CreateAsset().release()));
    behaviour->SetName(type->Name());
    if (!type->ReadFields(behaviour.get(), v, ctx, "type")) return nullptr;
    return behaviour;
}

}  // namespace

void StateBehaviour::Register(Registry& r) {
    r.Abstract<StateBehaviour, Asset>("StateBehaviour", TypeKind::Asset);
}

std::unique_ptr<StateBehaviour> StateBehaviour::Clone() const {
    if (!Type()) return nullptr;
    ReadContext ctx;
    return ReadBehaviour(WriteBehaviour(*this), ctx);
}

Value FieldCodec<StateBehaviourList>::Write(const StateBehaviourList& list) {
    Value out = Value::List();
    for (const auto& behaviour : list)
        if (behaviour) out.Push(WriteBehaviour(*behaviour));
    return out;
}

bool FieldCodec<StateBehaviourList>::Read(StateBehaviourList& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsList()) {
        ctx.Error(v, "expected a list of state behaviours [{type: Name, ...}]");
        return false;
    }
    StateBehaviourList read;
    bool ok = true;
    for (const Value& item : v.Items()) {
        if (auto behaviour = ReadBehaviour(item, ctx))
            read.push_back(std::move(behaviour));
        else
            ok = false;
    }
    if (ok) out = std::move(read);
    return ok;
}

}  // namespace engine
