// The build's store, ad and analytics identifiers, the app's title, bundle identifier and version: one
// record per run, read from the settings "services.AddIds.<field>" when first asked for. Nothing of it
// is held in the code: the repository's settings leave every key and identifier empty.
#pragma once

#include <string>

namespace engine {
class Registry;
}

class AddIds {
  public:
    static void Register(engine::Registry& registry);
    /// The values of the current run.
    static const AddIds& Get();

    std::string MasKey;
    std::string MasAdmob;
    std::string propertyID;
    std::string MoreGamesURL;
    std::string AppName;
    std::string Package;
    std::string Version;
    int Bundle = 0;
    std::string AdmobBannerId_Amazon;
    std::string AdmobInterstitialId_Amazon;
    std::string AppID;
    std::string InterstitialZoneID;
    std::string ChartbostApp;
    std::string ChartboostSig;
    std::string AmazonPropertyID;
    std::string AAppName;
    std::string APackage;
    std::string AVersion;
    int ABundle = 0;
    std::string nutralbuild;
};
