/*
 * Converts a GameData to the binary save format and back, driven in both directions by the
 * registered records. Writing turns the data into the neutral Value form, then GameDataBuilder
 * makes graph objects from it and the graph becomes bytes. Reading runs the other way:
 * GameDataReader checks the graph against the records, collects Values, and the registry fills a
 * GameData from them. A misfit is thrown as Mismatch inside the reader and leaves
 * GameDataFromGraph as an error result.
 */
#include "game/frontend/GameDataGraph.h"

#include "engine/core/Assert.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Registry.h"
#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/RegisterFrontendTypes.h"

#include <string>
#include <unordered_map>

namespace nrbf = engine::nrbf;
using engine::FieldInfo;
using engine::FieldKind;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Result;
using nrbf::StringObject;

namespace {

// The save file's records are the registry's: each class holds the registered fields of its record, in
// their order, under the registered names. The mapping goes through the neutral Value form, as every
// other reader and writer of registered fields does.
const engine::TypeInfo& Record(std::type_index type) {
    // Registration is requested at each lookup, so callers need no set-up step first;
    // RegisterSaveRecords therefore has to tolerate repeated calls.
    game::RegisterSaveRecords(engine::Registry::Global());
    const engine::TypeInfo* record = engine::Registry::Global().Find(type);
    FW_INVARIANT(record != nullptr, "a save record is not registered");
    return *record;
}

// The field forms the save file has: int32, bool, string, a record, an array of records.
bool Saved(const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::Integer: return field.bytes == 4;
        case FieldKind::Bool:
        case FieldKind::String:
        case FieldKind::Record: return true;
        case FieldKind::List: return field.elementKind == FieldKind::Record;
        default: return false;
    }
}

// For a list field recordType names the element's record, so this one function serves both single
// records and arrays.
const engine::TypeInfo& RecordOf(const FieldInfo& field) {
    FW_INVARIANT(Saved(field), "the save file has no form for the field " + field.name);
    return Record(field.recordType);
}

nrbf::TypeInfo ClassType(const engine::TypeInfo& record) {
    return nrbf::TypeInfo::Class(record.Name(), std::string(kGameDataLibrary));
}

// An array of records is typed as the class "<Name>[]" of the records' library.
nrbf::TypeInfo TypeOf(const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::Integer: return nrbf::TypeInfo::Of(PrimitiveType::Int32);
        case FieldKind::Bool: return nrbf::TypeInfo::Of(PrimitiveType::Boolean);
        case FieldKind::String: return nrbf::TypeInfo::String();
        case FieldKind::Record: return ClassType(RecordOf(field));
        // Kinds other than the four above arrive here, and RecordOf stops on one that has no form
        // in the save file. A list of LevelData records gets the name "LevelData[]".
        default: return nrbf::TypeInfo::Class(RecordOf(field).Name() + "[]", std::string(kGameDataLibrary));
    }
}

// Two Node overloads call each other: one makes a class object from a record's fields, the other
// turns a single field into a primitive, a string, a nested class or an array. The recursion ends
// at fields that hold no record.
class GameDataBuilder {
  public:
    explicit GameDataBuilder(Graph& graph) : graph_(graph) {}

    nrbf::Value Node(const engine::TypeInfo& record, const engine::Value& fields) {
        // The object is added before its children, and this reference is used again after nested
        // calls have added more to the graph. The code thus relies on earlier objects staying in
        // place as the graph grows; the array below does too.
        ClassObject& object = graph_.NewClass(record.Name(), std::string(kGameDataLibrary));
        for (const FieldInfo& field : record.OwnFields()) {
            const engine::Value* value = fields.Find(field.name);
            // A field that is registered but absent from the written Value would give a file that
            // the reader refuses, so writing stops here.
            FW_INVARIANT(value != nullptr, "a save record wrote no " + field.name);
            object.Add(field.name, TypeOf(field), Node(field, *value));
        }
        return object;
    }

  private:
    nrbf::Value Node(const FieldInfo& field, const engine::Value& value) {
        switch (field.kind) {
            case FieldKind::Integer: return Primitive(static_cast<std::int32_t>(value.AsInt()));
            case FieldKind::Bool: return Primitive(value.AsBool());
            case FieldKind::String: return Text(value.StoredText());
            case FieldKind::Record: return Node(RecordOf(field), value);
            default: {
                const engine::TypeInfo& element = RecordOf(field);
                ArrayObject& array = graph_.NewArray(ClassType(element), value.Items().size());
                for (std::size_t i = 0; i < value.Items().size(); ++i)
                    array.elements[i] = Node(element, value.Items()[i]);
                return array;
            }
        }
    }
    nrbf::Value Text(const std::string& text) {
        // A null placeholder goes in first, so a single lookup both finds a known text and
        // reserves the slot for a new one. The pointer is filled in before anything else can read
        // it.
        auto [it, isNew] = strings_.emplace(text, nullptr);
        if (isNew) it->second = &graph_.NewString(text);
        return *it->second;
    }

    Graph& graph_;
    std::unordered_map<std::string, StringObject*> strings_;
};

// Thrown from any depth of the walk with the path and the reason, and caught only in
// GameDataFromGraph.
struct Mismatch {
    std::string reason;
};

// Reads each field where the graph's structure is expected to hold it, into the Value form that the
// registry then reads into a GameData. The walk follows the registered records, not the graph, so it
// ends however the graph's objects refer to one another. A null record stays as its constructor made it,
// a null array reads as empty, a null string as "".
class GameDataReader {
  public:
    GameData ReadRoot(const Graph& graph) {
        const engine::TypeInfo& type = Record(typeid(GameData));
        const ClassObject* root = graph.Root().AsClass();
        // The root must be a class object of the right name. Nested records may be null, but a
        // null root has no class object and is refused.
        if (!root || root->name != type.Name())
            throw Mismatch{"the root is " + graph.Root().Describe() + ", not a " + type.Name()};
        path_ = type.Name();
        const engine::Value fields = ReadRecord(graph.Root(), type);
        GameData data;
        engine::ReadContext ctx;
        // The Values already match the field kinds here; if the registry still objects, only its
        // first problem is reported.
        if (!type.ReadRecordFields(&data, fields, ctx))
            throw Mismatch{path_ + ": " + (ctx.problems.empty() ? std::string("unreadable") : ctx.problems[0].message)};
        return data;
    }

  private:
    engine::Value ReadRecord(const nrbf::Value& value, const engine::TypeInfo& record) {
        // An empty Value instead of an empty map marks the null record, which then keeps its
        // constructor's defaults.
        if (value.IsNull()) return engine::Value();
        const ClassObject* object = value.AsClass();
        if (!object || object->name != record.Name()) Fail("a " + record.Name(), value);
        engine::Value fields = engine::Value::Map();
        for (const FieldInfo& field : record.OwnFields()) {
            const nrbf::Value* member = object->Get(field.name);
            if (!member) throw Mismatch{path_ + ": " + object->name + " has no member " + field.name};
            // The path grows on the way down, as in "GameData.m_EpisodeData[0].m_LevelData", and
            // is cut back to its old length afterwards, so the next field starts from its parent's
            // path. After a throw it stays long, which is harmless since the reader is used for
            // one read.
            const std::size_t length = path_.size();
            path_ += ".";
            path_ += field.name;
            fields.Set(field.name, ReadField(*member, field));
            path_.resize(length);
        }
        return fields;
    }

    engine::Value ReadField(const nrbf::Value& value, const FieldInfo& field) {
        switch (field.kind) {
            case FieldKind::Integer: return engine::Value::Int(Expect<std::int32_t>(value, "an Int32"));
            case FieldKind::Bool: return engine::Value::Bool(Expect<bool>(value, "a Boolean"));
            case FieldKind::String: {
                const StringObject* string = value.AsString();
                if (!string && !value.IsNull()) Fail("a string", value);
                return engine::Value::String(string ? string->text : std::string());
            }
            case FieldKind::Record: return ReadRecord(value, RecordOf(field));
            default: return ReadArray(value, RecordOf(field));
        }
    }

    engine::Value ReadArray(const nrbf::Value& value, const engine::TypeInfo& element) {
        engine::Value items = engine::Value::List();
        if (value.IsNull()) return items;
        const ArrayObject* array = value.AsArray();
        if (!array) Fail("an array of " + element.Name(), value);
        // The count runs over the whole read and is checked before the elements are visited. An
        // array of 40000 elements referenced twice gives 40000, then 80000, so the second visit
        // exceeds 65536 and fails.
        elements_ += array->elements.size();
        if (elements_ > kMaxSaveElements)
            throw Mismatch{path_ + ": the arrays hold more than " + std::to_string(kMaxSaveElements) +
                           " elements in all"};
        for (std::size_t i = 0; i < array->elements.size(); ++i) {
            const std::size_t length = path_.size();
            path_ += "[" + std::to_string(i) + "]";
            items.Push(ReadRecord(array->elements[i], element));
            path_.resize(length);
        }
        return items;
    }

    template <class T>
    T Expect(const nrbf::Value& value, std::string_view expected) {
        const T* primitive = value.As<T>();
        if (!primitive) Fail(expected, value);
        return *primitive;
    }

    [[noreturn]] void Fail(std::string_view expected, const nrbf::Value& found) const {
        throw Mismatch{path_ + ": expected " + std::string(expected) + ", found " + found.Describe()};
    }

    // Where the walk stands now, used in the messages of Mismatch.
    std::string path_;
    std::size_t elements_ = 0;
};

}  // namespace

Graph GameDataToGraph(const GameData& data) {
    const engine::TypeInfo& type = Record(typeid(GameData));
    Graph graph;
    // The builder and its string table last only for this statement; the objects it made belong to
    // the graph.
    graph.SetRoot(GameDataBuilder(graph).Node(type, type.WriteFields(&data)));
    return graph;
}

Result<GameData> GameDataFromGraph(const Graph& graph) {
    try {
        return GameDataReader().ReadRoot(graph);
    } catch (const Mismatch& mismatch) {
        return nrbf::Error{mismatch.reason};
    }
}

std::vector<std::uint8_t> WriteGameData(const GameData& data) {
    return nrbf::WriteGraph(GameDataToGraph(data));
}

Result<GameData> ReadGameData(std::span<const std::uint8_t> bytes) {
    Result<Graph> graph = nrbf::ReadGraph(bytes);
    // Bytes that do not parse as a graph end here with the graph reader's own message, before any
    // field is looked at.
    if (!graph) return nrbf::Error{graph.ErrorMessage()};
    return GameDataFromGraph(graph.Value());
}
