/*
 * Dresses a character by hiding the pieces of every outfit and then showing those of one.
 */
#include "game/frontend/ClothesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void ClothesManager::ChangeClothes(int outfitindex) {
    // Hiding is finished before showing starts, since a piece shared by two outfits would
    // otherwise be switched off again.
    for (const Outfit& outfit : Outfits)
        for (const auto& piece : outfit.Clothes)
            if (piece) piece->SetActive(false);
    if (Outfits.empty()) return;
    if (outfitindex < 0 || outfitindex >= static_cast<int>(Outfits.size())) {
        engine::Log::Warningf("ClothesManager on {}: no outfit {}; the first is shown", gameObject()->Path(),
                              outfitindex);
        // With 3 outfits the valid indices are 0 to 2, so 3 or -1 ends here.
        outfitindex = 0;
    }
    for (const auto& piece : Outfits[outfitindex].Clothes)
        if (piece) piece->SetActive(true);
}

void ClothesManager::Outfit::Register(engine::Registry& r) {
    r.Record<Outfit>("ClothesManager.Outfit").Field("Clothes", &Outfit::Clothes);
}

void ClothesManager::Register(engine::Registry& r) {
    Outfit::Register(r);
    r.Component<ClothesManager>("ClothesManager")
        .Field("Outfits", &ClothesManager::Outfits)
        .Op("ChangeClothes", &ClothesManager::ChangeClothes);
}
