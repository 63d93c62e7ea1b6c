/*
 * Converts state behaviours to and from the inline form they have in an asset. Clone and the list
 * codec share one path, so a copy is made by writing a behaviour to a Value and reading a new
 * instance back.
 */
#include "engine/anim/StateBehaviour.h"

#include "engine/core/InlineAsset.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// The result of Find is dereferenced unchecked, so StateBehaviour must be registered in the global
// registry before any behaviour is read or cloned.
std::unique_ptr<StateBehaviour> ReadBehaviour(const Value& v, ReadContext& ctx) {
    std::unique_ptr<Asset> read =
        ReadInlineAsset(v, *Registry::Global().Find<StateBehaviour>(), "state behaviour", ctx);
    return std::unique_ptr<StateBehaviour>(static_cast<StateBehaviour*>(read.release()));
}

}  // namespace

void StateBehaviour::Register(Registry& r) {
    r.Abstract<StateBehaviour, Asset>("StateBehaviour", TypeKind::Asset);
}

std::unique_ptr<StateBehaviour> StateBehaviour::Clone() const {
    if (!Type()) return nullptr;
    ReadContext ctx;
    return ReadBehaviour(WriteInlineAsset(*this), ctx);
}

Value FieldCodec<StateBehaviourList>::Write(const StateBehaviourList& list) {
    Value out = Value::List();
    // Empty entries are dropped, so a list of two behaviours with a null between them is written
    // as two items.
    for (const auto& behaviour : list)
        if (behaviour) out.Push(WriteInlineAsset(*behaviour));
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
    // Items are collected apart and moved to out only if all were read: when the second of three
    // fails, the third is still tried, but out keeps its old contents.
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
