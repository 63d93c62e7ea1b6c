// The keys of the preference store, the progress the game plays from, as the store holds them. Every
// reader and writer names its key through here; a missing key reads 0.
#pragma once

#include <string_view>

namespace PrefKeys {

inline constexpr std::string_view Activity = "Activity";            ///< index of the level being played
inline constexpr std::string_view UnlockLevel = "UnlockLevel";      ///< highest level that selection offers
inline constexpr std::string_view TotalLevels = "TotalLevels";      ///< number of levels
inline constexpr std::string_view NewGame = "NewGame";              ///< 1 once the main menu has started
inline constexpr std::string_view Cash = "Cash";                    ///< cash balance (SaveManager's)
inline constexpr std::string_view EnironmentIndex = "EnironmentIndex";  ///< environment scene to load
inline constexpr std::string_view Character = "Character";          ///< chosen playable character
inline constexpr std::string_view BeachClothes = "BeachClothes";    ///< 1 while the beach dress is worn
inline constexpr std::string_view Mavis = "Mavis";                  ///< 1 once the second character is bought
// Advertisement and banner switches.
inline constexpr std::string_view adspur = "adspur";
inline constexpr std::string_view banner = "banner";
inline constexpr std::string_view Hbanner = "Hbanner";
inline constexpr std::string_view Hbannerr = "Hbannerr";
inline constexpr std::string_view TwoAds = "2ads";
inline constexpr std::string_view refresh = "refresh";
inline constexpr std::string_view disapleit = "disapleit";
inline constexpr std::string_view IsFamily = "IsFamily";
inline constexpr std::string_view AmazonAds = "AmazonAds";
inline constexpr std::string_view Show_Ads = "Show_Ads";
inline constexpr std::string_view POP = "POP";
inline constexpr std::string_view update = "update";
inline constexpr std::string_view MGRU = "MGRU";
// The settings panel's (SettingsPanel): volumes in percent, the others 1 for on.
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view Narration = "Narration";
inline constexpr std::string_view FullScreen = "FullScreen";
inline constexpr std::string_view LargeText = "LargeText";
inline constexpr std::string_view RelaxedPlay = "RelaxedPlay";

}  // namespace PrefKeys
