/*
 * Registers the outfit record's name and texture fields with the engine's reflection.
 */
#include "game/frontend/OutfitData.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/Texture.h"

void OutfitData::Register(engine::Registry& r) {
    r.Record<OutfitData>("OutfitData").Field("name", &OutfitData::name).Field("outfits", &OutfitData::outfits);
}
