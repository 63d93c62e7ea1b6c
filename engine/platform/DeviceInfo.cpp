/*
 * Makes, stores and hands out the device identifier, and passes on the screen's measures. The
 * identifier is sought in the service's memory, then in the file in the data folder, and is made
 * anew when neither gives a usable one. The result is cached in id_, so later calls on the same
 * service do not touch the file. The file holds the identifier and, for one made from the seed, a
 * second word that marks it.
 */
#include "engine/platform/DeviceInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr const char* kFileName = "device-id";
constexpr const char* kSeededMark = "seeded";
constexpr size_t kDigits = 32;
constexpr size_t kMaxFileBytes = 1024;

bool IsIdentifier(const std::string& text) {
    // Only lower-case hex passes, which is the form MakeIdentifier writes; "AB" in place of "ab"
    // makes the whole text invalid.
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string MakeIdentifier(bool seeded) {
    uint32_t words[4];
    if (seeded) {
        // Its own generator from the run's seed: the shared source's sequence stays as it was.
        Random random(World::Current().Options().seed ^ 0x6465766963656964ull);
        for (uint32_t& w : words) w = random.Next();
    } else {
        std::random_device device;
        for (uint32_t& w : words) w = device();
    }
    // Each word is padded to 8 digits, so four always give the 32 that IsIdentifier asks for: 0x1f
    // becomes "0000001f".
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

}  // namespace

DeviceInfo& DeviceInfo::Get() {
    return World::Current().Service<DeviceInfo>();
}

std::string DeviceInfo::UniqueIdentifier() {
    DeviceInfo& info = Get();
    Log::Info("DeviceInfo.UniqueIdentifier");
    if (!info.id_.empty()) return info.id_;
    const std::string& dataDir = World::Current().Options().dataDir;
    const std::string file = (std::filesystem::path(dataDir) / kFileName).string();
    // The file is ours and one line long: a larger one, or one that is no regular file, holds no identifier.
    std::string text, unread;
    ReadDataFile(file, kMaxFileBytes, text, unread);
    std::istringstream words(text);
    std::string stored, mark;
    // Extraction splits at white space, so a file with one word leaves the mark empty, and empty
    // text leaves both empty.
    words >> stored >> mark;
    const bool interactive = Application::IsInteractive();
    // Only an interactive run turns down a seeded identifier. A headless run keeps any valid one
    // it finds, marked or not.
    const bool keep = IsIdentifier(stored) && !(interactive && mark == kSeededMark);
    if (keep) {
        info.id_ = stored;
        return info.id_;
    }
    // Empty text and a valid seeded identifier are replaced without a warning; only unusable text
    // is reported.
    if (!stored.empty() && !IsIdentifier(stored))
        Log::Warningf("DeviceInfo: {} holds no identifier; a new one replaces it", file);
    info.id_ = MakeIdentifier(!interactive);
    const std::string contents = info.id_ + (interactive ? "\n" : std::string("\n") + kSeededMark + "\n");
    // Without a data folder nothing is written. A failed write is only logged, and the caller
    // still gets the identifier, which then lasts as long as this service.
    if (!dataDir.empty())
        if (std::string error = WriteFileAtomically(file, contents); !error.empty())
            Log::Warningf("DeviceInfo: the identifier is not kept: {}", error);
    return info.id_;
}

int DeviceInfo::ScreenWidth() {
    Log::Infof("DeviceInfo.ScreenWidth: {}", Screen::Width());
    return Screen::Width();
}

int DeviceInfo::ScreenHeight() {
    Log::Infof("DeviceInfo.ScreenHeight: {}", Screen::Height());
    return Screen::Height();
}

float DeviceInfo::ScreenDpi() {
    Log::Infof("DeviceInfo.ScreenDpi: {}", Screen::Dpi());
    return Screen::Dpi();
}

}  // namespace engine
