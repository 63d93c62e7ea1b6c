/*
 * Flattens a YAML tree into a map from dotted keys to lists of strings, and converts the text to
 * the asked type at each read. Read fills entries_ from the constructor; Set, SetList and
 * ApplyOverride later replace whole entries, so the next read sees the new value. Scalars and
 * lists share one Entry form, whose list flag tells ApplyOverride whether to split at commas.
 * Mistakes in the file are collected in problems_ and logged, while a key that cannot be read as
 * asked gives the caller's fallback.
 */
#include "engine/platform/Settings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.yaml";

std::string Joined(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
}

// The value of a key as a number of type T; the fallback when it is absent or empty, and with a warning
// when it is not such a number.
template <class T>
T ParseNumber(std::string_view key, T fallback, std::string_view kind) {
    const std::string text = Settings::String(key);
    if (text.empty()) return fallback;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "12px" read as an int stops after 12 and is refused, and so is "1.5". A number too large for
    // T sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Warningf("Setting {}: \"{}\" is not {}; using {}", key, text, kind, fallback);
        return fallback;
    }
    return value;
}

}  // namespace

Settings::Settings(World& world) {
    const std::string& content = world.Options().contentDir;
    if (!content.empty()) path_ = (std::filesystem::path(content) / kFileName).string();
    Read();
}

Settings& Settings::Get() {
    return World::Current().Service<Settings>();
}

// A content folder without a settings file is fine (test content, tools): every key reads its fallback.
void Settings::Read() {
    std::error_code ec;
    if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
    YamlResult yaml = ParseYamlFile(path_);
    if (!yaml.value) {
        problems_.push_back(fmt::format("{}:{}: malformed YAML: {}", path_, yaml.errorLine, yaml.error));
    } else if (!yaml.value->IsMap()) {
        problems_.push_back(fmt::format("{}:{}: the settings are a map of keys", path_, yaml.value->line));
    } else {
        // Depth first; maps add a dotted level, lists and scalars are leaves.
        std::vector<std::pair<std::string, const Value*>> stack{{"", &*yaml.value}};
        while (!stack.empty()) {
            auto [prefix, node] = stack.back();
            stack.pop_back();
            // Walked backwards because the stack returns the last push first: child maps are then
            // visited in the order Entries() holds them.
            for (auto it = node->Entries().rbegin(); it != node->Entries().rend(); ++it) {
                const std::string key = Joined(prefix, it->first);
                const Value& v = it->second;
                if (v.IsMap()) {
                    stack.emplace_back(key, &v);
                    continue;
                }
                Entry entry;
                entry.list = v.IsList();
                // A scalar is kept as a list of one, so that String and List can read both kinds
                // alike.
                if (!entry.list) entry.items.push_back(v.Text());
                for (const Value& item : v.Items()) {
                    // A nested item is reported and left out; the list's other items are kept.
                    if (!item.IsScalarLike()) {
                        problems_.push_back(
                            fmt::format("{}:{}: {}: list items are plain values", path_, item.line, key));
                        continue;
                    }
                    entry.items.push_back(item.Text());
                }
                entries_[key] = std::move(entry);
            }
        }
    }
    for (const std::string& p : problems_) Log::Error(p);
}

const Settings::Entry* Settings::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Settings::Has(std::string_view key) {
    return Get().Find(key) != nullptr;
}

std::string Settings::String(std::string_view key, std::string_view fallback) {
    const Entry* e = Get().Find(key);
    if (!e || e->items.empty()) return std::string(fallback);
    // For a list key this is the first item, so the number readers, which go through here, see
    // that item too.
    return e->items.front();
}

int Settings::Int(std::string_view key, int fallback) {
    return ParseNumber(key, fallback, "a whole number");
}

double Settings::Number(std::string_view key, double fallback) {
    return ParseNumber(key, fallback, "a number");
}

double Settings::Number(std::string_view key, double fallback, double low, double high) {
    // The fallback goes through the range as well: with an absent key, a fallback of 5 and a range
    // of 0 to 1, the result is 1 with a warning.
    const double value = Number(key, fallback);
    // from_chars accepts "nan", and NaN fails each comparison below: it would miss the range, not
    // count as below low, and end up as high.
    if (std::isnan(value)) {
        Log::Warningf("Setting {}: NaN is not a number; using {}", key, fallback);
        return fallback;
    }
    if (value >= low && value <= high) return value;
    const double clamped = value < low ? low : high;
    Log::Warningf("Setting {}: {} is outside {} to {}; using {}", key, value, low, high, clamped);
    return clamped;
}

bool Settings::Bool(std::string_view key, bool fallback) {
    const Entry* e = Get().Find(key);
    if (!e || e->items.empty() || e->items.front().empty()) return fallback;
    const std::string& text = e->items.front();
    // The match is exact: "True" or "1" gets the warning and the fallback.
    if (text == "true") return true;
    if (text == "false") return false;
    Log::Warningf("Setting {}: \"{}\" is neither true nor false; using {}", key, text, fallback);
    return fallback;
}

std::vector<std::string> Settings::List(std::string_view key) {
    const Entry* e = Get().Find(key);
    return e ? e->items : std::vector<std::string>{};
}

void Settings::Set(std::string_view key, std::string value) {
    // Replaces the whole entry, so a key that held a list becomes a scalar, and a later override
    // of it is no longer split at commas.
    Get().entries_[std::string(key)] = Entry{{std::move(value)}, false};
}

void Settings::SetList(std::string_view key, std::vector<std::string> values) {
    Get().entries_[std::string(key)] = Entry{std::move(values), true};
}

std::string Settings::ApplyOverride(std::string_view setting) {
    // The first '=' splits the text, so a value may contain more of them: a=b=c sets a to "b=c".
    const size_t eq = setting.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return fmt::format("--setting {}: expected KEY=VALUE", setting);
    const std::string key(setting.substr(0, eq));
    const std::string_view value = setting.substr(eq + 1);
    auto it = entries_.find(key);
    if (it == entries_.end())
        return fmt::format("--setting {}: no setting \"{}\" in {}", setting, key,
                           path_.empty() ? kFileName : path_);
    // The key keeps the kind it had, list or scalar; the override changes the content alone.
    Entry entry{{}, it->second.list};
    if (!entry.list) {
        entry.items.emplace_back(value);
    } else {
        // begin may equal the size, which yields the empty item after a trailing comma: "a,b,"
        // gives "a", "b" and "". An empty value skips the loop and leaves an empty list.
        for (size_t begin = 0; begin <= value.size() && !value.empty();) {
            // Without a further comma find gives npos, which min turns into the end of the text.
            const size_t comma = std::min(value.find(',', begin), value.size());
            entry.items.emplace_back(value.substr(begin, comma - begin));
            begin = comma + 1;
        }
    }
    it->second = std::move(entry);
    return {};
}

}  // namespace engine
