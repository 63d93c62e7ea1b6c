/*
 * Prints a reference of the registered types, as text or as JSON. Types picks one type or the
 * whole registry, Describe turns each into a JSON object with the defaults read by Defaults, and
 * that object is either dumped or handed to PrintText. Since both outputs come from the same
 * objects, a new property is added in Describe first and then shown in PrintText.
 */
#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/scene/WorldDump.h"
#include "game/RegisterGameTypes.h"

namespace app {
namespace {

// Field defaults are read from a fresh instance, the same way a scene file's missing fields are.
engine::Value Defaults(const engine::TypeInfo& type) {
    // Components, assets and records have different factories and are created here just to be
    // read, then freed on return. A factory that returns null gives an empty map, as do the other
    // kinds, and their fields are then listed with a null default.
    switch (type.Kind()) {
        case engine::TypeKind::Component: {
            auto c = type.CreateComponent();
            return c ? type.WriteObjectFields(c.get()) : engine::Value::Map();
        }
        case engine::TypeKind::Asset: {
            auto a = type.CreateAsset();
            return a ? type.WriteObjectFields(a.get()) : engine::Value::Map();
        }
        case engine::TypeKind::Record: {
            auto r = type.CreateInstance();
            return r ? type.WriteFields(r.get()) : engine::Value::Map();
        }
        default: return engine::Value::Map();
    }
}

nlohmann::ordered_json Describe(const engine::TypeInfo& type) {
    const engine::Value defaults = Defaults(type);
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (auto [owner, field] : type.AllFields()) {
        // A field that is absent from the written defaults gets JSON null instead of being left
        // out, so the entry keeps its four keys.
        const engine::Value* value = defaults.Find(field->name);
        fields.push_back({{"name", field->name},
                          {"type", field->typeName()},
                          {"default", value ? engine::ValueToJson(*value) : nullptr},
                          {"runtime", field->runtime}});
    }
    nlohmann::ordered_json operations = nlohmann::ordered_json::array();
    // An operation without an argument is stored as null, which PrintText shows as empty brackets.
    for (auto [owner, op] : type.AllOperations())
        operations.push_back({{"name", op->name}, {"argument", op->arg == engine::ArgKind::None ? nullptr : nlohmann::ordered_json(op->argType())}});
    nlohmann::ordered_json out = {{"name", type.Name()},
                          {"kind", engine::TypeKindName(type.Kind())},
                          {"base", type.BaseName().empty() ? nullptr : nlohmann::ordered_json(type.BaseName())},
                          {"fields", std::move(fields)},
                          {"operations", std::move(operations)}};
    // The "values" key exists for enumerations alone, so readers must allow for its absence.
    if (type.Kind() == engine::TypeKind::Enumeration) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const auto& [name, value] : type.EnumValues()) values.push_back({{"name", name}, {"value", value}});
        out["values"] = std::move(values);
    }
    return out;
}

// Indexing a const JSON object with a missing key is undefined behaviour in this library, so name,
// kind, base, fields and operations must be present in what Describe returns. The optional
// "values" is read through value() with an empty array as its fallback.
void PrintText(const nlohmann::ordered_json& t) {
    std::string header = fmt::format("{} ({}", t["name"].get<std::string>(), t["kind"].get<std::string>());
    if (!t["base"].is_null()) header += ", base " + t["base"].get<std::string>();
    std::printf("%s)\n", header.c_str());
    for (const auto& v : t.value("values", nlohmann::ordered_json::array()))
        std::printf("  %s = %lld\n", v["name"].get<std::string>().c_str(), v["value"].get<long long>());
    // The default is printed as JSON, which keeps text in quotes: a field "title" of type "string"
    // with the default "Home" gives: title: string = "Home".
    for (const auto& f : t["fields"])
        std::printf("  %s: %s = %s%s\n", f["name"].get<std::string>().c_str(), f["type"].get<std::string>().c_str(),
                    f["default"].dump().c_str(), f["runtime"].get<bool>() ? "  (run-time)" : "");
    for (const auto& op : t["operations"])
        std::printf("  %s(%s)\n", op["name"].get<std::string>().c_str(),
                    op["argument"].is_null() ? "" : op["argument"].get<std::string>().c_str());
}

}  // namespace

int Types(const std::string& name, bool json) {
    // The global registry has to be filled before it is searched or listed.
    game::RegisterAllTypes();
    std::vector<const engine::TypeInfo*> types;
    if (name.empty()) {
        types = engine::Registry::Global().All();
    } else if (const engine::TypeInfo* type = engine::Registry::Global().Find(name)) {
        types.push_back(type);
    } else {
        std::fprintf(stderr, "fernwhist types: no type named \"%s\"\n", name.c_str());
        return 2;
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Descriptions are finished before printing begins, so an exception here leaves no
    // half-written output. A single named type still comes out as an array of one in JSON.
    for (const engine::TypeInfo* type : types) all.push_back(Describe(*type));
    if (json) {
        std::printf("%s\n", all.dump(2).c_str());
        return 0;
    }
    for (const auto& t : all) PrintText(t);
    return 0;
}

}  // namespace app
