/*
 * Loads a map of integers from a JSON file when the service is constructed and answers reads from
 * memory after that. The static calls reach the current world's instance through Get(), and a
 * change rewrites the whole file through Format and WriteFileAtomically. SetInt with the value
 * already stored and DeleteKey on a missing key return before the write. With no data folder path_
 * stays empty, Read and Write return at once, and the values live in memory alone.
 */
#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Unsigned values are read apart: one above the int64 range would wrap into it.
bool FitsInt(const nlohmann::json& value) {
    // Both sides are compared as uint64_t: 2147483647 passes and 2147483648 does not.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace

Prefs::Prefs(World& world)
    : path_(world.Options().dataDir.empty() ? std::string()
                                            : (std::filesystem::path(world.Options().dataDir) / "prefs").string()) {
    Read();
}

Prefs& Prefs::Get() { return World::Current().Service<Prefs>(); }

std::string Prefs::Parse(const std::string& text, Values& values) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // test for.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "is not a JSON object";
    values.clear();
    for (auto& [key, value] : json.items()) {
        // Fails midway: the keys before the bad one are already in `values`, so a caller must not
        // use them when a problem is returned.
        if (!FitsInt(value)) return "holds a value that is not a 32-bit integer (key \"" + key + "\")";
        values[key] = value.get<int>();
    }
    return {};
}

std::string Prefs::Format(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    // A key that is not UTF-8 is written with replacement characters rather than stopping the game.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A file that cannot be read as a store is kept aside as prefs.corrupt and the game starts from an empty
// store.
void Prefs::Read() {
    std::error_code ec;
    if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
    std::string text;
    std::string problem;
    // A local map, so that a parse that fails halfway leaves values_ empty.
    Values values;
    if (ReadDataFile(path_, kMaxFileBytes, text, problem)) problem = Parse(text, values);
    else problem = "cannot be read (" + problem + ")";
    if (problem.empty()) {
        values_ = std::move(values);
        return;
    }
    const std::string kept = (std::filesystem::path(path_).parent_path() / "prefs.corrupt").string();
    // Moved aside before any Write can replace path_ and lose the old text. A prefs.corrupt from
    // an earlier run is overwritten.
    std::filesystem::rename(path_, kept, ec);
    Log::Warningf("The preference file {} {}; kept as {} and starting from an empty store", path_, problem, kept);
}

void Prefs::Write() {
    if (path_.empty()) return;
    const std::string error = WriteFileAtomically(path_, Format(values_));
    if (!error.empty()) Log::Errorf("Preferences not saved ({}); the game goes on with the values in memory", error);
}

int Prefs::GetInt(std::string_view key, int fallback) {
    const auto& values = Get().values_;
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    Prefs& p = Get();
    auto it = p.values_.find(key);
    // Spares the disk when a game sets the same value over and over, since each Write formats and
    // saves the whole store.
    if (it != p.values_.end() && it->second == value) return;
    p.values_[std::string(key)] = value;
    p.Write();
}

bool Prefs::HasKey(std::string_view key) { return Get().values_.count(key) > 0; }

void Prefs::DeleteKey(std::string_view key) {
    Prefs& p = Get();
    auto it = p.values_.find(key);
    if (it == p.values_.end()) return;
    p.values_.erase(it);
    p.Write();
}

void Prefs::DeleteAll() {
    Prefs& p = Get();
    p.values_.clear();
    p.Write();
}

}  // namespace engine
