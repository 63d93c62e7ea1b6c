/*
 * Gives the same Box class in two forms, as objects in a Graph and as the record bytes that
 * describe it. Both list count, label and next in that order, so a change to one needs the same
 * change in the other.
 */
#include "tests/engine/nrbf/TestGraphs.h"

using namespace engine::nrbf;

ClassObject& AddBox(Graph& graph, std::int32_t count, Value label, Value next, std::string library) {
    ClassObject& box = graph.NewClass("Box", library);
    box.Add("count", TypeInfo::Of(PrimitiveType::Int32), Primitive(count));
    box.Add("label", TypeInfo::String(), label);
    box.Add("next", TypeInfo::Class("Box", library), next);
    return box;
}

Graph TwoBoxes() {
    Graph graph;
    StringObject& label = graph.NewString("a");
    // Made before the first box, which takes it as its next; the empty Value ends the chain.
    ClassObject& second = AddBox(graph, 2, label, {});
    graph.SetRoot(AddBox(graph, 1, label, second));
    return graph;
}

// The library id is written twice: first to complete the type of next, then as the library of the
// record's own class.
StreamBuilder& BoxRecord(StreamBuilder& stream, std::int32_t id, std::int32_t libraryId) {
    return stream.Record(RecordType::ClassWithMembersAndTypes)
        .Int32(id)
        .Text("Box")
        .Int32(3)
        .Text("count")
        .Text("label")
        .Text("next")
        .Type(BinaryType::Primitive)
        .Type(BinaryType::String)
        .Type(BinaryType::Class)
        .Type(PrimitiveType::Int32)
        .Text("Box")
        .Int32(libraryId)
        .Int32(libraryId);
}

// Takes a temporary and moves it out, so the result outlives it. Inside, the named parameter is an
// lvalue, so the call picks the other overload and does not recurse.
StreamBuilder BoxRecord(StreamBuilder&& stream, std::int32_t id, std::int32_t libraryId) {
    BoxRecord(stream, id, libraryId);
    return std::move(stream);
}
