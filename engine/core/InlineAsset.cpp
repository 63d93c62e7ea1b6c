/*
 * Turns a data asset into a map of its type name and registered fields, and builds one back from
 * such a map. Runtime fields are left out of the writing.
 */
#include "engine/core/InlineAsset.h"

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Registry.h"

namespace engine {

Value WriteInlineAsset(const Asset& asset) {
    Value map = Value::Map();
    const TypeInfo* type = asset.Type();
    // An unregistered type gives an empty map, which ReadInlineAsset rejects for its missing
    // "type".
    if (!type) return map;
    map.Set("type", Value::String(type->Name()));
    auto* self = const_cast<Asset*>(&asset);
    for (auto [owner, field] : type->AllFields())
        if (!field->runtime) map.Set(field->name, field->get(owner->FromObject(self)));
    return map;
}

std::unique_ptr<Asset> ReadInlineAsset(const Value& v, const TypeInfo& base, const char* what,
                                       ReadContext& ctx) {
    const Value* typeName = v.IsMap() ? v.Find("type") : nullptr;
    if (!typeName) {
        ctx.Error(v, fmt::format("a {} is a map with its \"type\" and fields", what));
        return nullptr;
    }
    const TypeInfo* type = Registry::Global().Find(typeName->Text());
    if (!type || !type->IsA(&base) || !type->CanCreate()) {
        ctx.Error(*typeName, fmt::format("\"{}\" is not a registered {} type", typeName->Text(), what));
        return nullptr;
    }
    std::unique_ptr<Object> created = type->CreateAsset();
    // The cast relies on `base` being an asset type, since the check above only proves descent
    // from it.
    std::unique_ptr<Asset> asset(static_cast<Asset*>(created.release()));
    asset->SetName(type->Name());
    // On failure the partly filled asset is freed here and the caller gets nullptr.
    if (!type->ReadFields(asset.get(), v, ctx, "type")) return nullptr;
    return asset;
}

}  // namespace engine
