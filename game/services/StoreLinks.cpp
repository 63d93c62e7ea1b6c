/*
 * Builds store addresses from settings and a preference, and checks the form of a bundle
 * identifier in one pass without allocating.
 */
#include "game/services/StoreLinks.h"

#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/frontend/PrefKeys.h"

namespace game {

std::string StorePage(std::string_view bundleId) {
    if (engine::Prefs::GetInt(PrefKeys::AmazonAds) == 1)
        return engine::Settings::String("services.alternativeStoreLinkPrefix") + std::string(bundleId);
    return engine::Settings::String("services.storeWebAddress") +
           "/store/apps/details?id=" + std::string(bundleId);
}

bool IsBundleId(std::string_view text) {
    int parts = 0;
    // Starting as if after a dot makes a leading dot or digit fail.
    bool partStart = true;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!letter) return false;
            ++parts;
            partStart = false;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    // "a.b" counts two parts and passes. "app" has one part, "a.b." ends while still waiting for a
    // letter, and empty text has no part, so these fail.
    return !partStart && parts >= 2;
}

}  // namespace game
