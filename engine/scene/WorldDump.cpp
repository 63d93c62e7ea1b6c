/*
 * Turns a live world into one ordered JSON value. DumpWorld gathers the parts, DumpScene starts at
 * a scene's root objects, and DumpObject recurses through the child transforms, converting
 * registered component fields with ValueToJson. A field that refers to an object is written as
 * text by ReferencePath and not followed, so objects that refer to each other cannot make the walk
 * endless. Keys stay in the order they are added, which lets two dumps be compared line by line.
 */
#include "engine/scene/WorldDump.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"

namespace engine {
namespace {

// Adding 0 turns -0 into 0, so dumps of the same state compare equal as text.
nlohmann::ordered_json Vector(Vector3 v) {
    return nlohmann::ordered_json::array({ShortestDouble(v.x + 0.0f), ShortestDouble(v.y + 0.0f), ShortestDouble(v.z + 0.0f)});
}

nlohmann::ordered_json DumpObject(GameObject* object) {
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : object->Components()) {
        // Transform gets no entry here: its position and rotation go on the object itself, and its
        // children drive the recursion.
        if (dynamic_cast<Transform*>(c.get())) continue;
        const TypeInfo* type = c->Type();
        nlohmann::ordered_json entry;
        // A component without type information still gets all three keys, with the type
        // "unregistered" and an empty field map, so it shows up in the dump.
        entry["type"] = type ? type->Name() : "unregistered";
        entry["enabled"] = c->IsEnabled();
        entry["fields"] = type ? ValueToJson(type->WriteObjectFields(c.get())) : nlohmann::ordered_json::object();
        components.push_back(std::move(entry));
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (Transform* child : object->transform()->Children()) children.push_back(DumpObject(child->gameObject()));
    // Each element is a pair that starts with a string, so the JSON library reads the braces as an
    // object and not as an array of arrays.
    return {{"name", object->Name()},
            {"tag", object->Tag()},
            {"layer", object->Layer()},
            {"active", object->ActiveSelf()},
            {"position", Vector(object->transform()->Position())},
            {"rotation", Vector(object->transform()->EulerAngles())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

nlohmann::ordered_json DumpScene(const Scene& scene) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* root : scene.RootObjects()) objects.push_back(DumpObject(root));
    return {{"name", scene.Name()}, {"buildIndex", scene.BuildIndex()}, {"objects", std::move(objects)}};
}

}  // namespace

std::string ReferencePath(const Object* object) {
    if (!object) return {};
    if (auto* asset = dynamic_cast<const Asset*>(object)) return "asset:" + asset->AssetPath();
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(object)) {
        // Without type information the part after # is a fixed word, as in "Player#Component".
        const TypeInfo* type = c->Type();
        return c->gameObject()->Path() + "#" + (type ? type->Name() : "Component");
    }
    return object->Name();
}

nlohmann::ordered_json ValueToJson(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.AsBool();
        case Value::Kind::Int: return v.AsInt();
        case Value::Kind::Float: return v.AsFloat();
        // Scalar text is not interpreted: a scalar holding 5 comes out as the string "5", while an
        // Int 5 comes out as a number.
        case Value::Kind::String:
        case Value::Kind::Scalar: return v.Text();
        // Looked up again by handle, so a reference that no longer resolves is written as null and
        // not as a path. An empty reference goes through the same lookup with a default handle.
        case Value::Kind::Object: {
            const Object* live = Object::Resolve(v.AsObject() ? v.AsObject()->Handle() : ObjectHandle{});
            return live ? nlohmann::ordered_json(ReferencePath(live)) : nlohmann::ordered_json(nullptr);
        }
        case Value::Kind::List: {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const Value& item : v.Items()) list.push_back(ValueToJson(item));
            return list;
        }
        case Value::Kind::Map: {
            nlohmann::ordered_json map = nlohmann::ordered_json::object();
            for (const auto& [key, value] : v.Entries()) map[key] = ValueToJson(value);
            return map;
        }
    }
    return nullptr;
}

nlohmann::ordered_json DumpWorld(World& world, const std::vector<LogLine>& log) {
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : world.Service<Prefs>().All()) prefs[key] = value;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const auto& scene : world.Scenes())
        if (scene->IsLoaded()) scenes.push_back(DumpScene(*scene));
    // The persistent scene comes after the others, and only when it has root objects, so a run
    // that put nothing there gets no empty entry.
    if (!world.PersistentScene()->RootObjects().empty()) scenes.push_back(DumpScene(*world.PersistentScene()));
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const LogLine& line : log)
        lines.push_back({{"time", line.time}, {"level", LogLevelName(line.level)}, {"text", line.text}});
    const RunRecord& record = world.Service<RunRecord>();
    nlohmann::ordered_json audio = nlohmann::ordered_json::array();
    for (const SoundPlayed& s : record.sounds) audio.push_back({{"time", s.time}, {"clip", s.clip}, {"source", s.source}});
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    for (const RequestSent& r : record.requests)
        requests.push_back({{"time", r.time}, {"method", r.method}, {"url", r.url}, {"status", r.status}});
    nlohmann::ordered_json opened = nlohmann::ordered_json::array();
    // The target is an array, so this list of two pairs is appended as one object with two keys.
    for (const AddressOpened& o : record.opened) opened.push_back({{"time", o.time}, {"url", o.url}});
    const Clock& clock = world.GetClock();
    return {{"time", clock.gameTime}, {"frame", clock.frameCount}, {"prefs", std::move(prefs)},
            {"scenes", std::move(scenes)}, {"log", std::move(lines)}, {"audio", std::move(audio)},
            {"requests", std::move(requests)}, {"opened", std::move(opened)}};
}

}  // namespace engine
