/*
 * Fetches the descriptor, checks it, stores it and shows one app from it. After Start, control
 * passes through checkForUpdates, Download, UpdateDescriptor and UpdateUI, which calls ChooseApp
 * and DownloadIcon. A failed request or parse of the descriptor ends that chain, while a failed
 * icon download still lets an icon file already on disk be shown. A press on the shown item comes
 * back in through updateUI and chooses again from _currentDesc. BundleIdList carries the record of
 * shown apps from one choice to the next.
 */
#include "game/services/MoreAppsHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Address.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/frontend/PrefKeys.h"
#include "game/services/AppListView.h"
#include "game/services/BundleIdList.h"
#include "game/services/FamilyBuild.h"
#include "game/services/GoogleAnalytics_Amazon.h"
#include "game/services/GoogleAnalytics_Android.h"
#include "game/services/ItemContainer.h"
#include "game/services/MoreAppsFiles.h"
#include "game/services/StoreLinks.h"

namespace {

using game::MoreAppsFiles;

// Whether this run has started a descriptor download.
struct DownloadStarted : engine::WorldService {
    // Held by the world and not by a handler, so a handler created later in the run sees it too.
    bool started = false;
};

// A missing key and a value of another type both give nullptr, so callers need one test. The
// pointer leads into `item` and is valid only while that lives.
const std::string* StringAt(const nlohmann::json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// One app object; none, with `error` set, when it is not a usable app.
std::optional<AppItem> ParseItem(const nlohmann::json& node, size_t index, std::string& error) {
    if (!node.is_object()) {
        error = fmt::format("app {} is not an object", index);
        return std::nullopt;
    }
    AppItem item;
    // All three keys must hold text. Only the identifier and the icon address are checked further,
    // so an empty title passes.
    for (auto [key, field] :
         {std::pair{"AppTitle", &item.AppTitle}, {"IconUrl", &item.IconUrl}, {"Id", &item.Id}}) {
        const std::string* text = StringAt(node, key);
        if (!text) {
            error = fmt::format("app {} has no \"{}\" text", index, key);
            return std::nullopt;
        }
        *field = *text;
    }
    if (!game::IsBundleId(item.Id)) {
        error = fmt::format("app {}: \"{}\" is not a bundle identifier", index, item.Id);
        return std::nullopt;
    }
    if (!engine::IsWebAddress(item.IconUrl)) {
        error = fmt::format("app {}: the icon address \"{}\" is not http or https", index, item.IconUrl);
        return std::nullopt;
    }
    return item;
}

// The size is tested before parsing and the overall shape before the apps. One unusable app
// refuses the whole descriptor, so in a returned one AppsCount equals the length of Items. An
// empty list is accepted, with a count of 0.
std::optional<MoreAppsDescriptor> ParseDescriptor(std::string_view json, std::string& error) {
    if (json.size() > MoreAppsHandler::kMaxDescriptorBytes) {
        error = fmt::format("the descriptor has {} bytes, more than {}", json.size(),
                            MoreAppsHandler::kMaxDescriptorBytes);
        return std::nullopt;
    }
    // The last argument turns parser exceptions off; malformed text comes back as a discarded
    // value, tested next.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the descriptor is not a JSON object";
        return std::nullopt;
    }
    const auto version = root.find(MoreAppsHandler::KEY_VERSION);
    // Only integers count: 2 is accepted, 2.0 and "2" are refused.
    if (version == root.end() || !version->is_number_integer()) {
        error = "the descriptor has no whole-number \"Version\"";
        return std::nullopt;
    }
    const std::string appsKey =
        std::string(MoreAppsHandler::KEY_APPLIST) + std::string(MoreAppsHandler::KEY_ANDROID);
    const auto apps = root.find(appsKey);
    if (apps == root.end() || !apps->is_array()) {
        error = fmt::format("the descriptor has no \"{}\" list", appsKey);
        return std::nullopt;
    }
    if (apps->size() > MoreAppsHandler::kMaxApps) {
        error = fmt::format("the descriptor lists {} apps, more than {}", apps->size(),
                            MoreAppsHandler::kMaxApps);
        return std::nullopt;
    }
    MoreAppsDescriptor descriptor;
    // The parser keeps non-negative integers as unsigned, and a huge one read as int64_t could
    // turn negative, so large values are capped first. 3000000000 becomes 2147483647 here;
    // -3000000000 passes through and becomes -2147483648 in the clamp below.
    const int64_t v = version->is_number_unsigned() && version->get<uint64_t>() > INT32_MAX
                          ? INT32_MAX
                          : version->get<int64_t>();
    descriptor.Version = static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    for (size_t i = 0; i < apps->size(); ++i) {
        std::optional<AppItem> item = ParseItem((*apps)[i], i, error);
        if (!item) return std::nullopt;
        descriptor.Items.push_back(std::move(*item));
    }
    descriptor.AppsCount = static_cast<int>(descriptor.Items.size());
    return descriptor;
}

// A click or an impression, through the sender of this build's store.
void StoreHit(const std::string& text) {
    // An exception from a sender ends here with a log line, so a failed hit cannot interrupt a
    // press or a list refresh.
    try {
        if (engine::Prefs::GetInt(PrefKeys::AmazonAds) == 1)
            GoogleAnalytics_Amazon::Shared().LogScreen(text);
        else
            GoogleAnalytics_Android::Shared().LogScreen(text);
    } catch (...) {
        engine::Log::Info("Analytic Error");
    }
}

}  // namespace

bool MoreAppsHandler::UpdatesChecked() {
    return engine::World::Current().Service<DownloadStarted>().started;
}

void MoreAppsHandler::Awake() {
    instance = this;
}

void MoreAppsHandler::Start() {
    checkForUpdates();
    Info("MoreAppsPage: data path: " + MoreAppsFiles::SettingsFilePath());
}

void MoreAppsHandler::Info(std::string_view text) const {
    if (logOn) engine::Log::Info(text);
}

std::string MoreAppsHandler::DescriptorAddress() const {
    return configFileUrl.empty() ? engine::Settings::String("services.descriptorUrl") : configFileUrl;
}

void MoreAppsHandler::checkForUpdates() {
    if constexpr (game::kFamilyBuild) return;
    // Set before the routine starts, so the UpdateUI at the end of the chain finds it true and
    // does not start another download. This method itself does not test the flag: each call
    // outside the family build starts a download.
    engine::World::Current().Service<DownloadStarted>().started = true;
    StartRoutine(Download());
}

engine::Routine MoreAppsHandler::Download() {
    const std::string address = DescriptorAddress();
    if (address.empty()) {
        engine::Log::Info(
            "MoreAppsPage: no descriptor address is set (services.descriptorUrl); nothing to download");
        co_return;
    }
    engine::WebRequest request = engine::WebRequests::Send(address);
    co_await request.Finished();
    if (!request.Succeeded()) {
        engine::Log::Error("MoreAppsPage: WWW error: " + request.Result().error);
        co_return;
    }
    Info("MoreAppsPage: Descriptor downloaded");
    co_await UpdateDescriptor(request.Result().body);
}

std::optional<MoreAppsDescriptor> MoreAppsHandler::parseResponse(std::string_view json) {
    std::string error;
    std::optional<MoreAppsDescriptor> descriptor = ParseDescriptor(json, error);
    if (!descriptor) {
        engine::Log::Error("MoreAppsPage: Json parse error");
        engine::Log::Warning("MoreAppsPage: " + error);
    }
    return descriptor;
}

// The text is taken by value so that the routine's own frame keeps it across suspensions. Nothing
// on disk or in _currentDesc changes until it has parsed.
engine::Routine MoreAppsHandler::UpdateDescriptor(std::string text) {
    std::optional<MoreAppsDescriptor> descriptor = parseResponse(text);
    if (!descriptor) {
        engine::Log::Error("MoreAppsPage: Error parsing downloaded descriptor file");
        co_return;
    }
    // Must be read before the file is written below, which would make every load look like a later
    // one.
    const bool firstTime = !MoreAppsFiles::SettingsFileExists();
    if (!firstTime) {
        if (descriptor->Version <= 0) {
            Info("MoreAppsPage: Downloaded version is not new.");
            co_return;
        }
        // Icon files are named by index alone, so a former app's picture could otherwise appear
        // under the new app at that index if its own download failed. A file that does not exist
        // is no error here.
        for (int i = 0; i < descriptor->AppsCount; ++i) {
            std::error_code ec;
            std::filesystem::remove(MoreAppsFiles::IconPath(i), ec);
        }
    } else {
        Info("MoreAppsPage: First time file load");
    }
    // A failed write costs only the cached copy; the descriptor is still used for this run.
    if (std::string error = engine::WriteFileAtomically(MoreAppsFiles::SettingsFilePath(), text);
        !error.empty())
        engine::Log::Warning("MoreAppsPage: the descriptor is not kept: " + error);
    // UpdateUI works from this member, so it is set first.
    _currentDesc = std::move(descriptor);
    co_await UpdateUI(!firstTime);
    if (firstTime) isAlreadyUpdated = true;
}

void MoreAppsHandler::updateUI(bool forceReplace) {
    if constexpr (game::kFamilyBuild) return;
    StartRoutine(UpdateUI(forceReplace));
}

// Needs a descriptor with at least one app, which UpdateUI ensures, since the steps below divide
// by the count. The first pass avoids the apps in `urls`, the second those in `onlyOnDisplay`, and
// both avoid installed ones. The second starts where the first stopped and does not look at `urls`
// again, so it may move on to an app the first one avoided. If nothing passes, the index reached
// last is used, so an app is chosen in any case.
int MoreAppsHandler::ChooseApp() {
    const std::vector<AppItem>& items = _currentDesc->Items;
    const int count = _currentDesc->AppsCount;
    int i = engine::Random::Shared().Range(0, count);
    engine::Log::Infof("count {}", count);
    engine::Log::Infof("up =>{} {}", i, items[i].Id);
    BundleIdList* shown = BundleIdList::instance.Get();
    if (!shown) engine::Log::Warning("MoreAppsPage: no BundleIdList; every app counts as never shown");
    static const std::vector<std::string> kNone;
    // Each probe steps one further than the last (+1, +2, +3, ...) until an app passes, up to count + 1
    // tests.
    const auto probe = [&](const std::vector<std::string>& avoid, const char* label, bool withId) {
        // With 4 apps and a start at 1, the tests fall on 1, 2, 0, 3 and 3 again; if all fail, i
        // ends at 0. The step after the last test is not tested itself.
        for (int j = 0; j <= count; ++j) {
            if (!BundleIdList::Contains(avoid, items[i].Id) && !isAppInstalled(items[i].Id)) return;
            i = (i + j + 1) % count;
            engine::Log::Info(fmt::format("{}{}", label, i) + (withId ? " " + items[i].Id : ""));
        }
    };
    probe(shown ? shown->urls : kNone, "b1 =>", true);
    probe(shown ? shown->onlyOnDisplay : kNone, "b2 =>", false);
    if (shown) {
        // Added without looking for a copy, so an id chosen again stands in the lists more than
        // once.
        shown->urls.push_back(items[i].Id);
        shown->onlyOnDisplay.push_back(items[i].Id);
    }
    engine::Log::Infof("Finalized {} {}", i, items[i].Id);
    return i;
}

// `forceReplace` only decides whether a download may be started at the end; the list is rebuilt
// either way. With no apps it is just cleared.
engine::Routine MoreAppsHandler::UpdateUI(bool forceReplace) {
    if (!_currentDesc) {
        // A build without a descriptor address never gets one; that is no error.
        if (!DescriptorAddress().empty()) engine::Log::Error("MoreAppsPage: desciptor is NULL");
        co_return;
    }
    game::AppListView* list = gameObject()->GetComponentInChildren<game::AppListView>(true);
    if (_currentDesc->AppsCount <= 0) {
        if (list) list->ClearList();
    } else {
        const int index = ChooseApp();
        // A copy, because _currentDesc may be replaced while the icon download is suspended.
        const AppItem app = _currentDesc->Items[index];
        bool loaded = false;
        // `loaded` lives in this routine's frame, which stays in place while it waits, so the
        // pointer remains valid.
        co_await DownloadIcon(app, index, &loaded);
        if (!loaded) engine::Log::Error("MoreAppsPage: Failded to load image");
        if (list) {
            list->ClearList();
            // Read even after a failed download, since an earlier file may exist under this index.
            // Without one the list stays empty and no impression is reported.
            if (engine::Sprite* icon = MoreAppsFiles::Icon(index)) {
                list->AddItem({icon, app.AppTitle, getBtnAction(app.Id)});
                StoreHit(app.AppTitle);
            }
        }
    }
    // Covers a descriptor that did not come from a download of this run. One that did has already
    // set the flag, so the chain does not restart itself.
    if (!forceReplace && !UpdatesChecked()) checkForUpdates();
}

// The file shown is replaced only by a picture that decodes.
engine::Routine MoreAppsHandler::DownloadIcon(AppItem app, int index, bool* loaded) {
    engine::WebRequest request = engine::WebRequests::Send(app.IconUrl);
    co_await request.Finished();
    if (!request.Succeeded()) {
        engine::Log::Error("MoreAppsPage: WWW error: " + request.Result().error);
        co_return;
    }
    std::string error;
    if (!MoreAppsFiles::IsIcon(request.Result().body, error)) {
        engine::Log::Warning("MoreAppsPage: the icon of " + app.Id + " is no usable picture: " + error);
        co_return;
    }
    // `loaded` turns true only after this write succeeds; every earlier return leaves the caller's
    // false.
    error = engine::WriteFileAtomically(MoreAppsFiles::IconPath(index), request.Result().body);
    if (!error.empty()) {
        engine::Log::Warning("MoreAppsPage: the icon is not kept: " + error);
        co_return;
    }
    *loaded = true;
}

bool MoreAppsHandler::isAppInstalled(const std::string& bundleID) const {
    engine::Log::Info(" ********LaunchOtherApp " + bundleID);
    return engine::InstalledApps::IsInstalled(bundleID);
}

// A press opens the app's store page, reports the click and shows another app. A press while the game
// is paused lets the refresh run, then puts the pause back as it was.
std::function<void()> MoreAppsHandler::getBtnAction(const std::string& id) {
    // The button's action can outlive the handler, so it holds a Ref and does nothing once the
    // handler is gone.
    return [self = engine::Ref<MoreAppsHandler>(this), id] {
        MoreAppsHandler* handler = self.Get();
        if (!handler) return;
        handler->link = game::StorePage(id);
        StoreHit(id);
        engine::Application::OpenURL(handler->link);
        // With the game paused at 0, the scale goes to 1, updateUI runs up to its first wait, and
        // the scale returns to 0 below while the icon still downloads. At a scale of 1 or more
        // timeCheck stays false and the scale is not touched.
        const float previousScale = engine::Time::TimeScale();
        if (!handler->timeCheck && previousScale < 1) {
            engine::Time::SetTimeScale(1);
            handler->timeCheck = true;
        }
        // Done before the new choice, and for all copies of the id. It stays in `urls`, so the
        // first pass still avoids the app but the second no longer does.
        if (BundleIdList* shown = BundleIdList::instance.Get()) std::erase(shown->onlyOnDisplay, id);
        handler->updateUI(false);
        if (handler->timeCheck) {
            engine::Time::SetTimeScale(previousScale);
            handler->timeCheck = false;
        }
    };
}

void MoreAppsHandler::Register(engine::Registry& r) {
    // Without a descriptor, _currentDesc reads as a default one: version 0 and no apps.
    r.Component<MoreAppsHandler>("MoreAppsHandler")
        .Field("btnclick", &MoreAppsHandler::btnclick)
        .Field("link", &MoreAppsHandler::link, engine::kRuntime)
        .Field("timeCheck", &MoreAppsHandler::timeCheck, engine::kRuntime)
        .Field("logOn", &MoreAppsHandler::logOn)
        .Field("configFileUrl", &MoreAppsHandler::configFileUrl)
        .Property<MoreAppsDescriptor>(
            "_currentDesc",
            [](const MoreAppsHandler& h) { return h._currentDesc.value_or(MoreAppsDescriptor{}); }, nullptr,
            engine::kRuntime)
        .Field("isAlreadyUpdated", &MoreAppsHandler::isAlreadyUpdated, engine::kRuntime)
        .Op("updateUI", &MoreAppsHandler::updateUI)
        .Op("checkForUpdates", &MoreAppsHandler::checkForUpdates);
}
