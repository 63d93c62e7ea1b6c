#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Unsigned values are read apart: one above the int64 range would wrap into it.
bool FitsInt(const nlohmann::json& value) {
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

// The file is a JSON object of integers. Anything else is kept aside as prefs.corrupt and the game
// starts from an empty store.
void Prefs::Read() {
    if (path_.empty() || !std::filesystem::exists(path_)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string problem;
    if (!in && !in.eof()) problem = "cannot be read";
    std::map<std::string, int, std::less<>> values;
    if (problem.empty()) {
        nlohmann::json json = nlohmann::json::parse(buffer.str(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) problem = "is not a JSON object";
        else
            for (auto& [key, value] : json.items()) {
                if (!FitsInt(value)) {
                    problem = "holds a value that is not a 32-bit integer (key \"" + key + "\")";
                    break;
                }
                values[key] = value.get<int>();
            }
    }
    if (problem.empty()) {
        values_ = std::move(values);
        return;
    }
    const std::string kept = (std::filesystem::path(path_).parent_path() / "prefs.corrupt").string();
    std::error_code ec;
    std::filesystem::rename(path_, kept, ec);
    Log::Warningf("The preference file {} {}; kept as {} and starting from an empty store", path_, problem, kept);
}

void Prefs::Write() {
    if (path_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    // A key that is not UTF-8 is written with replacement characters rather than stopping the game.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string error = WriteFileAtomically(path_, text + "\n");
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
