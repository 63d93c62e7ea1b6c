// The cross-promotion page's files in the persistent data folder: the last applied descriptor
// ("Vestrel_MoreApps.json") and the icon of each app of it ("MoreAppIcon_<index>.png"), under these names
// only, whatever the downloaded data says. Icons are decoded into sprites for the list; pictures decoded
// once are kept for the run, by their bytes, since the page shows the same few icons again and again.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace game {

class MoreAppsFiles {
  public:
    /// The largest icon, in pixels a side.
    static constexpr int kMaxIconSide = 1024;

    static std::string SettingsFilePath();
    static std::string IconPath(int index);
    static bool SettingsFileExists();
    /// The icon file of that index as a sprite of the whole picture; nullptr when the file is missing
    /// or no picture.
    static engine::Sprite* Icon(int index);
    /// Whether the bytes are a picture an icon can be; `error` says why not.
    static bool IsIcon(std::string_view bytes, std::string& error);
};

}  // namespace game
