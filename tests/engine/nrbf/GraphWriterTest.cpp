/*
 * Checks the bytes WriteGraph produces and the graphs it refuses. The round trips write a graph
 * and read it back with ReadGraph; they lean on graph equality, so a test of that equality stands
 * beside them. Since a reader and a writer could agree on a wrong layout, further tests compare
 * the output with bytes assembled by hand. The last test expects std::invalid_argument, with its
 * exact message, for graphs that have no valid form.
 */
#include "engine/nrbf/GraphWriter.h"

#include "engine/nrbf/GraphPrinter.h"
#include "engine/nrbf/GraphReader.h"
#include "tests/engine/nrbf/TestGraphs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace engine::nrbf {

// Only declared here and defined in GraphReaderTest.cpp, so both files belong in one test program.
// With it in scope, gtest prints graphs as text when a comparison fails.
void PrintTo(const Graph& graph, std::ostream* out);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The start must lie within the bytes, or the iterator range is invalid.
Bytes Tail(const Bytes& bytes, std::size_t from) {
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.end());
}

struct RoundTripCase {
    const char* name;
    std::function<Graph()> make;
};

// Puts each of the 15 values in three places: a member, an element of boxed, and a primitive array
// of two. NaN differs from itself under ordinary comparison, so this round trip depends on a graph
// equality that accepts it.
Graph EveryPrimitive() {
    Graph graph;
    ClassObject& all = graph.NewClass("All", "Lib");
    const std::vector<Primitive> values = {
        Primitive(true),
        Primitive(std::uint8_t{255}),
        Primitive(char32_t{0x1F600}),
        Primitive(Decimal{"-79228162514264337593543950335"}),
        Primitive(std::numeric_limits<double>::quiet_NaN()),
        Primitive(std::int16_t{-32768}),
        Primitive(std::numeric_limits<std::int32_t>::min()),
        Primitive(std::numeric_limits<std::int64_t>::min()),
        Primitive(std::int8_t{-128}),
        Primitive(-0.0f),
        Primitive(TimeSpan{-864000000000}),
        Primitive(DateTime{0x48D1A2B3C4D5E6F7}),
        Primitive(std::uint16_t{65535}),
        Primitive(std::uint32_t{4294967295u}),
        Primitive(std::numeric_limits<std::uint64_t>::max()),
    };
    // This reference and the one to the class stay in use while the loop makes 15 more arrays, so
    // new objects must not move those already in the graph.
    ArrayObject& boxed = graph.NewArray(TypeInfo::Object(), 0);
    for (const Primitive& value : values) {
        all.Add(std::string(PrimitiveTypeName(value.Type())), TypeInfo::Of(value.Type()), value);
        boxed.elements.push_back(value);
        ArrayObject& raw = graph.NewArray(TypeInfo::Of(value.Type()), 0);
        raw.elements = {value, value};
        all.Add(std::string(PrimitiveTypeName(value.Type())) + "[]", TypeInfo::PrimitiveArray(value.Type()),
                raw);
    }
    all.Add("boxed", {BinaryType::ObjectArray}, boxed);
    graph.SetRoot(all);
    return graph;
}

// Written and read back, each graph comes back the same, sharing and cycles included.
TEST(GraphWriterTest, GraphsSurviveARoundTrip) {
    const std::vector<RoundTripCase> cases = {
        {"shared string", TwoBoxes},
        {"every primitive, in members, primitive arrays and boxed", EveryPrimitive},
        {"cycle",
         [] {
             Graph graph;
             ClassObject& first = AddBox(graph, 1, {}, {});
             // The first box was made with a null next, which is patched once the second exists.
             // The empty label must come back as a string, not as the null that the first box has.
             ClassObject& second = AddBox(graph, 2, graph.NewString(""), first);
             *first.Get("next") = second;
             graph.SetRoot(first);
             return graph;
         }},
        {"string root",
         [] {
             Graph graph;
             graph.SetRoot(graph.NewString("\xC3\xA9t\xC3\xA9"));
             return graph;
         }},
        {"arrays of every shape",
         [] {
             Graph graph;
             ArrayObject& root = graph.NewArray(TypeInfo::Object(), 600);  // nulls: runs of 1, 2, 300
             ArrayObject& strings = graph.NewArray(TypeInfo::String(), 3);
             strings.elements[0] = strings.elements[2] = graph.NewString("s");
             ArrayObject& offset = graph.NewArray(TypeInfo::Class("Box", "Lib"), 2);
             offset.lowerBound = -3;
             offset.elements[1] = AddBox(graph, 5, {}, {});
             ArrayObject& jagged = graph.NewArray({BinaryType::StringArray}, 2);
             jagged.jagged = true;
             jagged.elements[0] = strings;
             ArrayObject& empty = graph.NewArray(TypeInfo::Of(PrimitiveType::Byte), 0);
             // The filled slots leave nulls at 0, 2 to 3, 8 to 298 and 300 to 599: runs of 1, 2,
             // 291 and 300, so each of the three null records is needed.
             root.elements[1] = strings;
             root.elements[4] = offset;
             root.elements[5] = jagged;
             root.elements[6] = empty;
             root.elements[7] = root;
             root.elements[299] = Primitive(3);
             graph.SetRoot(root);
             return graph;
         }},
        {"system class with an untyped member",
         [] {
             Graph graph;
             ClassObject& boxed = graph.NewClass("System.Int32", "");
             boxed.Add("m_value", TypeInfo::Object(), Primitive(42));
             ClassObject& holder = graph.NewClass("Holder", "Lib");
             holder.Add("value", TypeInfo::SystemClass("System.Int32"), boxed);
             // This library belongs to no object, only to the declared type of a null member, and
             // must come back all the same.
             holder.Add("other", TypeInfo::Class("Other", "Library, with a comma"), {});
             graph.SetRoot(holder);
             return graph;
         }},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Graph graph = c.make();
        Result<Graph> read = ReadGraph(WriteGraph(graph));
        ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
        EXPECT_EQ(read.Value(), graph);
    }
}

TEST(GraphWriterTest, GraphEqualityTellsSharingFromEqualCopies) {
    Graph shared = TwoBoxes();
    Graph copies;
    // Same text and shape as TwoBoxes, but each box has a label string of its own.
    ClassObject& second = AddBox(copies, 2, copies.NewString("a"), {});
    copies.SetRoot(AddBox(copies, 1, copies.NewString("a"), second));
    EXPECT_NE(shared, copies);

    Graph renamed = TwoBoxes();
    renamed.Root().AsClass()->Get("next")->AsClass()->name = "Crate";
    EXPECT_NE(shared, renamed);
}

// The layout of the reference writer: records and ids as it assigns them.
TEST(GraphWriterTest, WritesTheReferenceLayout) {
    const Bytes bytes = WriteGraph(TwoBoxes());
    StreamBuilder expected;
    // Ids follow the order in which the writer meets things: root box 1, its library 2, the label
    // 3, the second box 4. The string is written in place at its first use, while the box is put
    // off behind a reference.
    BoxRecord(expected.Header().Library(2, "Lib"), 1, 2).Int32(1).String(3, "a").Ref(4);
    expected.Record(RecordType::ClassWithId).Int32(4).Int32(1).Int32(2).Ref(3).Null().End();
    EXPECT_EQ(bytes, expected.Bytes());
}

TEST(GraphWriterTest, ReusesMetadataOnlyForTheSameMembers) {
    Graph graph;
    ArrayObject& root = graph.NewArray(TypeInfo::Object(), 3);
    root.elements[0] = AddBox(graph, 1, {}, {});
    root.elements[1] = AddBox(graph, 2, {}, {});
    ClassObject& other = graph.NewClass("Box", "Lib");  // same name, other members
    other.Add("count", TypeInfo::Of(PrimitiveType::Int64), Primitive(std::int64_t{3}));
    root.elements[2] = other;
    graph.SetRoot(root);

    const Bytes bytes = WriteGraph(graph);
    StreamBuilder expected;
    // The array refers to its three boxes first, which takes ids 2 to 4, so the library, met only
    // when the first box is written, gets 5.
    expected.Header().Record(RecordType::ArraySingleObject).Int32(1).Int32(3).Ref(2).Ref(3).Ref(4);
    BoxRecord(expected.Library(5, "Lib"), 2, 5).Int32(1).Null().Null();
    expected.Record(RecordType::ClassWithId).Int32(3).Int32(2).Int32(2).Null().Null();
    expected.Record(RecordType::ClassWithMembersAndTypes).Int32(4).Text("Box").Int32(1).Text("count");
    // After the library id 5, the Int64 value 3 is spelled as two halves, the low one first.
    expected.Type(BinaryType::Primitive).Type(PrimitiveType::Int64).Int32(5).Int32(3).Int32(0).End();
    EXPECT_EQ(bytes, expected.Bytes());
}

TEST(GraphWriterTest, RunsOfNullsTakeTheShortestRecord) {
    struct Case {
        std::size_t nulls;
        Bytes record;
    };
    // Runs of 2 to 255 fit the record with a one-byte count; 256 needs the one with four bytes,
    // low byte first: 00 01 00 00.
    const std::vector<Case> cases = {
        {1, {0x0A}},
        {2, {0x0D, 0x02}},
        {255, {0x0D, 0xFF}},
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        Graph graph;
        // The extra element at the end stops the run, so the record covers exactly the nulls asked
        // for.
        ArrayObject& array = graph.NewArray(TypeInfo::Object(), c.nulls + 1);
        array.elements.back() = Primitive(true);
        graph.SetRoot(array);
        Bytes expected = c.record;
        expected.insert(expected.end(), {0x08, 0x01, 0x01, 0x0B});  // the boxed Boolean, MessageEnd
        // Skips the 17-byte header and the 9 bytes of the array record: type, id and length.
        EXPECT_EQ(Tail(WriteGraph(graph), 17 + 9), expected);
    }
}

TEST(GraphWriterTest, RefusesGraphsTheFormatCannotHold) {
    struct Case {
        const char* name;
        std::function<void(Graph&)> make;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no root", [](Graph&) {}, "the root is null, not an object or a string"},
        {"primitive root", [](Graph& g) { g.SetRoot(Primitive(1)); },
         "the root is Int32 1, not an object or a string"},
        {"string in an Int32 member",
         [](Graph& g) {
             // The value is then replaced through the pointer Get returns, while the declared type
             // of count stays Int32.
             ClassObject& box = AddBox(g, 1, {}, {});
             *box.Get("count") = g.NewString("1");
             g.SetRoot(box);
         },
         "Box.count: a Int32 member holds string \"1\""},
        {"Int16 in an Int32 member",
         [](Graph& g) {
             ClassObject& box = AddBox(g, 1, {}, {});
             *box.Get("count") = Primitive(std::int16_t{1});
             g.SetRoot(box);
         },
         "Box.count: a Int32 member holds Int16 1"},
        {"boxed primitive in a string slot", [](Graph& g) { g.SetRoot(AddBox(g, 1, Primitive(2), {})); },
         "Box.label: a String member holds Int32 2"},
        {"null in a primitive array",
         [](Graph& g) { g.SetRoot(g.NewArray(TypeInfo::Of(PrimitiveType::Byte), 1)); },
         "element 0 of a Byte array holds null"},
        {"character beyond Unicode",
         [](Graph& g) {
             ArrayObject& array = g.NewArray(TypeInfo::Object(), 1);
             // One past the last code point, U+10FFFF.
             array.elements[0] = Primitive(char32_t{0x110000});
             g.SetRoot(array);
         },
         "character beyond U+10FFFF"},
        {"primitive type missing",
         [](Graph& g) { g.SetRoot(g.NewArray(TypeInfo::PrimitiveArray(PrimitiveType::None), 0)); },
         "primitive type 0 is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        c.make(graph);
        try {
            WriteGraph(graph);
            // Reached only when WriteGraph returns. An exception of another type is not caught
            // here and fails the test as a whole.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
