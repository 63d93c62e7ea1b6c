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
    explicit Prefs(World& world);
    static Prefs& Get();

    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    const std::map<std::string, int, std::less<>>& All() const { return values_; }
    const std::string& FilePath() const { return path_; }

private:
    void Read();
    void Write();

    std::string path_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
