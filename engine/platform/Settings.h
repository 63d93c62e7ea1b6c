// The build's settings: content/settings.yaml, a tree of maps whose leaves are scalars or lists of
// scalars, read by dotted key ("services.AddIds.AppName"). They hold what differs between builds and
// machines rather than between levels: service addresses, store and ad identifiers, and how the platform
// stand-ins behave. A run may override single keys (`--setting KEY=VALUE`); tests set them directly.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Settings : public WorldService {
  public:
    explicit Settings(World& world);
    static Settings& Get();

    static std::string String(std::string_view key, std::string_view fallback = {});
    /// The fallback, with a warning naming the key, when the value is not a whole number.
    static int Int(std::string_view key, int fallback = 0);
    static double Number(std::string_view key, double fallback = 0);
    /// A number from `low` to `high`: one outside is clamped to the range, NaN reads as the fallback, each
    /// with a warning naming the key.
    static double Number(std::string_view key, double fallback, double low, double high);
    /// "true" or "false"; anything else is the fallback, with a warning.
    static bool Bool(std::string_view key, bool fallback = false);
    /// A list value; a scalar reads as a list of one, an absent key as an empty list.
    static std::vector<std::string> List(std::string_view key);
    static bool Has(std::string_view key);

    /// Sets a key for this run, whether or not the file has it (tests, code).
    static void Set(std::string_view key, std::string value);
    static void SetList(std::string_view key, std::vector<std::string> values);
    /// "KEY=VALUE" from the command line: only keys the file defines, so a misspelt key is an error.
    /// A list key takes comma-separated items. Returns the problem, empty when applied.
    std::string ApplyOverride(std::string_view setting);

    /// Problems of the settings file ("file:line: message"); also written to the log as errors.
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::string& FilePath() const { return path_; }

  private:
    struct Entry {
        std::vector<std::string> items;
        bool list = false;
    };
    void Read();
    const Entry* Find(std::string_view key) const;

    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> problems_;
};

}  // namespace engine
