// The preference store: integer values by key that survive restarts. A missing key reads 0. Every change
// is written at once to "prefs" in the persistent data folder, through a new file renamed over the old.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

class Prefs : public WorldService {
public:
    using Values = std::map<std::string, int, std::less<>>;
    explicit Prefs(World& world);
    static Prefs& Get();

    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    const Values& All() const { return values_; }
    const std::string& FilePath() const { return path_; }

    /// A larger file is refused unread (and kept aside): a store of a few dozen keys is under 2 KiB.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    /// The store a file's text holds, in `values`; else why it is not one.
    static std::string Parse(const std::string& text, Values& values);
    /// The file's text for `values`.
    static std::string Format(const Values& values);

private:
    void Read();
    void Write();

    std::string path_;
    Values values_;
};

}  // namespace engine
