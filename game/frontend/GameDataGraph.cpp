#include "game/frontend/GameDataGraph.h"

#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/GameDataFields.h"

#include <string>
#include <unordered_map>

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Result;
using engine::nrbf::StringObject;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

template <SaveRecord R>
TypeInfo ClassType() {
    return TypeInfo::Class(std::string(R::kTypeName), std::string(kGameDataLibrary));
}

TypeInfo TypeOf(std::int32_t) {
    return TypeInfo::Of(PrimitiveType::Int32);
}
TypeInfo TypeOf(bool) {
    return TypeInfo::Of(PrimitiveType::Boolean);
}
TypeInfo TypeOf(const std::string&) {
    return TypeInfo::String();
}
template <SaveRecord R>
TypeInfo TypeOf(const R&) {
    return ClassType<R>();
}
// An array of records is typed as the class "<Name>[]" of the records' library.
template <SaveRecord R>
TypeInfo TypeOf(const std::vector<R>&) {
    return TypeInfo::Class(std::string(R::kTypeName) + "[]", std::string(kGameDataLibrary));
}

class GameDataBuilder {
  public:
    explicit GameDataBuilder(Graph& graph) : graph_(graph) {}

    Value Node(std::int32_t value) { return Primitive(value); }
    Value Node(bool value) { return Primitive(value); }
    Value Node(const std::string& text) {
        auto [it, isNew] = strings_.emplace(text, nullptr);
        if (isNew) it->second = &graph_.NewString(text);
        return *it->second;
    }
    template <SaveRecord R>
    Value Node(const R& record) {
        ClassObject& object = graph_.NewClass(std::string(R::kTypeName), std::string(kGameDataLibrary));
        R::Fields(record, [&](std::string_view name, const auto& field) {
            object.Add(std::string(name), TypeOf(field), Node(field));
        });
        return object;
    }
    template <SaveRecord R>
    Value Node(const std::vector<R>& records) {
        ArrayObject& array = graph_.NewArray(ClassType<R>(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) array.elements[i] = Node(records[i]);
        return array;
    }

  private:
    Graph& graph_;
    std::unordered_map<std::string, StringObject*> strings_;
};

struct Mismatch {
    std::string reason;
};

// Reads each field where the graph's structure is expected to hold it. The walk follows the record
// classes, not the graph, so it ends however the graph's objects refer to one another.
class GameDataReader {
  public:
    GameData ReadRoot(const Graph& graph) {
        const ClassObject* root = graph.Root().AsClass();
        if (!root || root->name != GameData::kTypeName)
            throw Mismatch{"the root is " + graph.Root().Describe() + ", not a GameData"};
        path_ = GameData::kTypeName;
        GameData data;
        Read(graph.Root(), data);
        return data;
    }

  private:
    void Read(const Value& value, std::int32_t& field) { field = Expect<std::int32_t>(value, "an Int32"); }
    void Read(const Value& value, bool& field) { field = Expect<bool>(value, "a Boolean"); }
    void Read(const Value& value, std::string& field) {
        const StringObject* string = value.AsString();
        if (!string && !value.IsNull()) Fail("a string", value);
        field = string ? string->text : std::string();
    }
    template <SaveRecord R>
    void Read(const Value& value, R& record) {
        if (value.IsNull()) {
            record = R{};
            return;
        }
        const ClassObject* object = value.AsClass();
        if (!object || object->name != R::kTypeName) Fail("a " + std::string(R::kTypeName), value);
        R::Fields(record, [&](std::string_view name, auto& field) {
            const Value* member = object->Get(name);
            if (!member) throw Mismatch{path_ + ": " + object->name + " has no member " + std::string(name)};
            const std::size_t length = path_.size();
            path_ += ".";
            path_ += name;
            Read(*member, field);
            path_.resize(length);
        });
    }
    template <SaveRecord R>
    void Read(const Value& value, std::vector<R>& records) {
        records.clear();
        if (value.IsNull()) return;
        const ArrayObject* array = value.AsArray();
        if (!array) Fail("an array of " + std::string(R::kTypeName), value);
        elements_ += array->elements.size();
        if (elements_ > kMaxSaveElements)
            throw Mismatch{path_ + ": the arrays hold more than " + std::to_string(kMaxSaveElements) +
                           " elements in all"};
        records.resize(array->elements.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::size_t length = path_.size();
            path_ += "[" + std::to_string(i) + "]";
            Read(array->elements[i], records[i]);
            path_.resize(length);
        }
    }

    template <class T>
    T Expect(const Value& value, std::string_view expected) {
        const T* primitive = value.As<T>();
        if (!primitive) Fail(expected, value);
        return *primitive;
    }

    [[noreturn]] void Fail(std::string_view expected, const Value& found) const {
        throw Mismatch{path_ + ": expected " + std::string(expected) + ", found " + found.Describe()};
    }

    std::string path_;
    std::size_t elements_ = 0;
};

}  // namespace

Graph GameDataToGraph(const GameData& data) {
    Graph graph;
    graph.SetRoot(GameDataBuilder(graph).Node(data));
    return graph;
}

Result<GameData> GameDataFromGraph(const Graph& graph) {
    try {
        return GameDataReader().ReadRoot(graph);
    } catch (const Mismatch& mismatch) {
        return engine::nrbf::Error{mismatch.reason};
    }
}

std::vector<std::uint8_t> WriteGameData(const GameData& data) {
    return engine::nrbf::WriteGraph(GameDataToGraph(data));
}

Result<GameData> ReadGameData(std::span<const std::uint8_t> bytes) {
    Result<Graph> graph = engine::nrbf::ReadGraph(bytes);
    if (!graph) return engine::nrbf::Error{graph.ErrorMessage()};
    return GameDataFromGraph(graph.Value());
}
