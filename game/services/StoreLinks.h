// The store addresses the game opens: this app's page for a rating, another app's page for the
// cross-promotion. With "AmazonAds" 1 they are the alternative store's app links (the setting
// "services.alternativeStoreLinkPrefix" followed by the bundle id), otherwise the web store's pages (the
// setting "services.storeWebAddress", then "/store/apps/details?id=" and the bundle id).
#pragma once

#include <string>
#include <string_view>

namespace game {

/// The page of the app with this bundle identifier in the store of this build.
std::string StorePage(std::string_view bundleId);
/// Letters, digits and underscores in two or more dot-separated parts, each beginning with a letter
/// ("org.example.app"): an identifier that cannot change the address it is put into.
bool IsBundleId(std::string_view text);

}  // namespace game
