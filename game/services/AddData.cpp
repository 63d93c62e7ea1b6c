/*
 * Fetches the shared ad settings asset through the asset database and checks its type.
 */
#include "game/services/AddData.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/scene/AssetDatabase.h"

namespace {
constexpr const char* kPath = "services/AddsDataSetting";
}

AddData* AddData::Instance() {
    std::string error;
    engine::Asset* asset = engine::AssetDatabase::Get().Load(kPath, error);
    auto* data = dynamic_cast<AddData*>(asset);
    // The cast gives null both for a failed load and for a wrong type; the asset pointer tells
    // which message fits.
    if (!data) engine::Log::Errorf("AddData: {}", asset ? "the asset is of another type" : error);
    return data;
}

void AddData::Register(engine::Registry& r) {
    r.Asset<AddData>("AddData").Field("AddsPrefab", &AddData::AddsPrefab);
}
