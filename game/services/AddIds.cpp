/*
 * Fills one record of identifiers from the settings and hands it out by reference. The constructor
 * walks the fields that Register lists instead of naming them, so the registered names decide
 * which settings are read. The record lives in a service of the current world and is filled once,
 * so later changes to the settings do not show in it.
 */
#include "game/services/AddIds.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace {

// Each field's setting is "services.AddIds." followed by the field's registered name.
struct LoadedIds : engine::WorldService {
    // AddIds must be registered before the first Get, because the type found here is used at once.
    LoadedIds() {
        const engine::TypeInfo* type = engine::Registry::Global().Find("AddIds");
        for (const engine::FieldInfo& field : type->OwnFields()) {
            const std::string key = "services.AddIds." + field.name;
            // A field without a setting keeps its default: an empty string, or 0 for Bundle and
            // ABundle.
            if (!engine::Settings::Has(key)) continue;
            engine::ReadContext context;
            // The setting arrives as text and the field's own setter converts it, which matters
            // for the int fields. A value that does not convert is logged with its first problem,
            // and the loop goes on.
            if (!field.set(&ids, engine::Value::Scalar(engine::Settings::String(key)), context) &&
                !context.problems.empty())
                engine::Log::Warningf("Setting {}: {}", key, context.problems.front().message);
        }
    }
    AddIds ids;
};

}  // namespace

const AddIds& AddIds::Get() {
    // The reference points into the service, so don't keep it beyond the current world.
    return engine::World::Current().Service<LoadedIds>().ids;
}

void AddIds::Register(engine::Registry& r) {
    // These names are also the setting names: "Package" is read from "services.AddIds.Package", so
    // renaming one here changes the key.
    r.Record<AddIds>("AddIds")
        .Field("MasKey", &AddIds::MasKey)
        .Field("MasAdmob", &AddIds::MasAdmob)
        .Field("propertyID", &AddIds::propertyID)
        .Field("MoreGamesURL", &AddIds::MoreGamesURL)
        .Field("AppName", &AddIds::AppName)
        .Field("Package", &AddIds::Package)
        .Field("Version", &AddIds::Version)
        .Field("Bundle", &AddIds::Bundle)
        .Field("AdmobBannerId_Amazon", &AddIds::AdmobBannerId_Amazon)
        .Field("AdmobInterstitialId_Amazon", &AddIds::AdmobInterstitialId_Amazon)
        .Field("AppID", &AddIds::AppID)
        .Field("InterstitialZoneID", &AddIds::InterstitialZoneID)
        .Field("ChartbostApp", &AddIds::ChartbostApp)
        .Field("ChartboostSig", &AddIds::ChartboostSig)
        .Field("AmazonPropertyID", &AddIds::AmazonPropertyID)
        .Field("AAppName", &AddIds::AAppName)
        .Field("APackage", &AddIds::APackage)
        .Field("AVersion", &AddIds::AVersion)
        .Field("ABundle", &AddIds::ABundle)
        .Field("nutralbuild", &AddIds::nutralbuild);
}
