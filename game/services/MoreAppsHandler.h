// The cross-promotion page: downloads the descriptor of the maker's other apps when it starts, keeps it
// as a cache file, picks an app the player has not installed and has not been shown, downloads its icon
// and shows it in its list (the AppListView on its object or below) with a button to the app's store
// page. The descriptor and the icons are untrusted: the descriptor is checked whole before anything is
// kept (each app's id must be a bundle identifier, each icon an http or https address) and an icon must
// decode as a picture of a bounded size before it replaces the file shown. In the family build nothing
// is downloaded and the list stays empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AppItem.h"
#include "game/services/MoreAppsDescriptor.h"

namespace engine {
class AudioClip;
class Registry;
}  // namespace engine

class MoreAppsHandler : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    static constexpr std::string_view KEY_VERSION = "Version";
    static constexpr std::string_view KEY_APPLIST = "AppsList";
    static constexpr std::string_view KEY_IOS = "-iOS";
    static constexpr std::string_view KEY_ANDROID = "-Android";
    /// The largest descriptor read, and the most apps it may list.
    static constexpr size_t kMaxDescriptorBytes = 1u << 20;
    static constexpr size_t kMaxApps = 200;

    engine::Ref<engine::AudioClip> btnclick;
    /// Set when a handler is created: the last one created.
    static inline engine::Ref<MoreAppsHandler> instance;
    std::string link;
    bool timeCheck = false;
    bool logOn = false;
    /// The descriptor's address; empty takes the setting "services.descriptorUrl".
    std::string configFileUrl;
    std::optional<MoreAppsDescriptor> _currentDesc;
    bool isAlreadyUpdated = false;

    void Awake() override;
    void Start() override;

    /// Picks an app and rebuilds the list (a routine; its choice runs at once).
    void updateUI(bool forceReplace);
    /// Marks the download started for this run and starts it.
    void checkForUpdates();
    bool isAppInstalled(const std::string& bundleID) const;

    /// The descriptor of a downloaded text, or none after "MoreAppsPage: Json parse error" and the
    /// reason. Anything but {"Version": n, "AppsList-Android": [{"AppTitle", "IconUrl", "Id"}, ...]}
    /// with at most kMaxApps apps in at most kMaxDescriptorBytes is refused.
    static std::optional<MoreAppsDescriptor> parseResponse(std::string_view json);

    /// Whether this run has started a descriptor download.
    static bool UpdatesChecked();

  private:
    std::string DescriptorAddress() const;
    std::function<void()> getBtnAction(const std::string& id);
    int ChooseApp();
    engine::Routine Download();
    engine::Routine UpdateDescriptor(std::string text);
    engine::Routine UpdateUI(bool forceReplace);
    engine::Routine DownloadIcon(AppItem app, int index, bool* loaded);
    void Info(std::string_view text) const;
};
