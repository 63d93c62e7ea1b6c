/*
 * Feeds hand-built byte streams to ReadGraph and checks the graph or the error that comes back.
 * Streams are put together record by record with StreamBuilder, whose calls append in order. Good
 * streams are compared with graphs built in code, where it matters which objects are shared and
 * not just what they hold. Damaged streams are judged by the start of the message, which carries
 * the offset of the fault. The last tests sit on the limits for runs of nulls and for nesting.
 */
#include "engine/nrbf/GraphReader.h"

#include "engine/nrbf/GraphPrinter.h"
#include "tests/engine/nrbf/TestGraphs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace engine::nrbf {

// gtest finds this through the namespace of Graph, so it must stay outside the unnamed namespace
// below; a failed comparison then shows both graphs as text. GraphWriterTest.cpp declares the same
// function and links to this definition.
void PrintTo(const Graph& graph, std::ostream* out) {
    *out << "\n" << PrintGraph(graph);
}

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A stream that does not read marks the test as failed without stopping it; the empty graph
// returned instead lets the caller carry on to its own checks.
Graph MustRead(const std::vector<std::uint8_t>& bytes) {
    Result<Graph> graph = ReadGraph(bytes);
    if (!graph) ADD_FAILURE() << graph.ErrorMessage();
    return graph ? std::move(graph.Value()) : Graph();
}

struct LayoutCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::function<Graph()> expected;
};

// The same two boxes laid out in the ways the format allows.
TEST(GraphReaderTest, ReadsEveryLayoutOfTheSameGraph) {
    StreamBuilder referenced;  // the reference writer's layout
    // Id 1 is the first box, 2 the library, 3 the shared string and 4 the second box. The string
    // stands in the member where it is first used and is a reference after that.
    BoxRecord(referenced.Header().Library(2, "Lib"), 1, 2).Int32(1).String(3, "a").Ref(4);
    // ClassWithId gives its own id, 4, and then 1, the object whose member names and types it
    // borrows; what follows is values alone.
    referenced.Record(RecordType::ClassWithId).Int32(4).Int32(1).Int32(2).Ref(3).Null().End();

    StreamBuilder inlined;  // the second box as the value of "next"
    BoxRecord(inlined.Header().Library(2, "Lib"), 1, 2).Int32(1).String(3, "a");
    // The same record as above, but with no Ref(4) before it: it is itself the value of next.
    inlined.Record(RecordType::ClassWithId).Int32(4).Int32(1).Int32(2).Ref(3).Null().End();

    StreamBuilder noReuse;  // metadata written out again instead of ClassWithId
    BoxRecord(noReuse.Header().Library(2, "Lib"), 1, 2).Int32(1).String(3, "a").Ref(4);
    BoxRecord(noReuse, 4, 2).Int32(2).Ref(3).Null().End();

    StreamBuilder forward;  // the root last, the string referenced before it appears
    // The header names 1 as the root although 4 comes first in the stream. Ref(3) points at a
    // string not read yet, so the reader has to settle it later.
    BoxRecord(forward.Header(1).Library(2, "Lib"), 4, 2).Int32(2).Ref(3).Null();
    // Here the borrowing runs the other way: the root takes its members from object 4.
    forward.Record(RecordType::ClassWithId).Int32(1).Int32(4).Int32(1).String(3, "a").Ref(4).End();

    StreamBuilder libraryAmongValues;  // a library record just before the inlined object that needs it
    BoxRecord(libraryAmongValues.Header().Library(2, "Lib"), 1, 2).Int32(1).String(3, "a");
    // The library record takes up no member slot: next still gets the box that follows it.
    BoxRecord(libraryAmongValues.Library(5, "Other"), 4, 5).Int32(2).Ref(3).Null().End();

    StreamBuilder untyped;  // ClassWithMembers: no member types, every value a record
    untyped.Header().Library(2, "Lib");
    // With no types given, even count needs a full record, a MemberPrimitiveTyped, instead of four
    // raw bytes. The Int32(2) after the names is the library id.
    untyped.Record(RecordType::ClassWithMembers).Int32(1).Text("Box").Int32(3).Text("count").Text("label");
    untyped.Text("next").Int32(2);
    untyped.Record(RecordType::MemberPrimitiveTyped)
        .Type(PrimitiveType::Int32)
        .Int32(1)
        .String(3, "a")
        .Null()
        .End();

    const std::vector<LayoutCase> cases = {
        {"referenced", referenced.Bytes(), TwoBoxes},
        {"inlined", inlined.Bytes(), TwoBoxes},
        {"metadata not reused", noReuse.Bytes(), TwoBoxes},
        {"root and string after their references", forward.Bytes(), TwoBoxes},
        {"library among values", libraryAmongValues.Bytes(),
         [] {
             Graph graph;
             StringObject& label = graph.NewString("a");
             ClassObject& second = AddBox(graph, 2, label, {}, "Other");
             graph.SetRoot(AddBox(graph, 1, label, second));
             return graph;
         }},
        {"untyped members", untyped.Bytes(),
         [] {
             Graph graph;
             ClassObject& box = graph.NewClass("Box", "Lib");
             // Without types in the stream, each member is expected to have the type Object.
             box.Add("count", TypeInfo::Object(), Primitive(1));
             box.Add("label", TypeInfo::Object(), graph.NewString("a"));
             box.Add("next", TypeInfo::Object(), {});
             graph.SetRoot(box);
             return graph;
         }},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MustRead(c.bytes), c.expected());
    }
}

TEST(GraphReaderTest, ReadsSystemClassesAndEveryArrayRecord) {
    StreamBuilder stream;
    stream.Header().Record(RecordType::SystemClassWithMembersAndTypes).Int32(1).Text("Holder").Int32(5);
    for (const char* name : {"ints", "names", "things", "offset", "boxed"}) stream.Text(name);
    // The types come as one list for all five members, followed by the details for those that need
    // them: Int32 for the primitive array and the class name for the boxed value.
    stream.Type(BinaryType::PrimitiveArray).Type(BinaryType::StringArray).Type(BinaryType::ObjectArray);
    stream.Type(BinaryType::Object)
        .Type(BinaryType::SystemClass)
        .Type(PrimitiveType::Int32)
        .Text("System.Int32");
    // Four of the five values refer forward; the fifth, the boxed Int32, follows in place.
    stream.Ref(2).Ref(3).Ref(4).Ref(5);
    // This record carries no member types, so m_value arrives as a typed primitive record and its
    // expected type is Object.
    stream.Record(RecordType::SystemClassWithMembers).Int32(6).Text("System.Int32").Int32(1).Text("m_value");
    stream.Record(RecordType::MemberPrimitiveTyped).Type(PrimitiveType::Int32).Int32(42);
    stream.Record(RecordType::ArraySinglePrimitive).Int32(2).Int32(3).Type(PrimitiveType::Int32);
    stream.Int32(1).Int32(-2).Int32(std::numeric_limits<std::int32_t>::max());
    stream.Record(RecordType::ArraySingleString).Int32(3).Int32(3).String(7, "x").Null().Ref(7);
    // Object elements: a boxed primitive, runs of nulls in both encodings, a string, a reference.
    stream.Record(RecordType::ArraySingleObject).Int32(4).Int32(8);
    stream.Record(RecordType::MemberPrimitiveTyped)
        .Type(PrimitiveType::Double)
        .Raw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // Filling the 8 slots: 1.5 goes to 0, three nulls to 1 through 3, the string y to 4, two nulls
    // to 5 and 6, and the holder itself to 7.
    stream.Record(RecordType::ObjectNullMultiple256).Byte(3).String(8, "y");
    stream.Record(RecordType::ObjectNullMultiple).Int32(2).Ref(1);
    // Single-offset BinaryArray of raw Int16 elements from index 5.
    stream.Record(RecordType::BinaryArray).Int32(5).Byte(3).Int32(1).Int32(2).Int32(5);
    stream.Type(BinaryType::Primitive).Type(PrimitiveType::Int16).Raw({0x01, 0x00, 0xFF, 0xFF}).End();

    Graph expected;
    ClassObject& holder = expected.NewClass("Holder", "");
    ArrayObject& ints = expected.NewArray(TypeInfo::Of(PrimitiveType::Int32), 0);
    ints.elements = {Primitive(1), Primitive(-2), Primitive(std::numeric_limits<std::int32_t>::max())};
    ArrayObject& names = expected.NewArray(TypeInfo::String(), 3);
    // One string object in both slots, because the stream refers to id 7 twice; two equal copies
    // would make a different graph.
    names.elements[0] = names.elements[2] = expected.NewString("x");
    ArrayObject& things = expected.NewArray(TypeInfo::Object(), 8);
    things.elements[0] = Primitive(1.5);
    things.elements[4] = expected.NewString("y");
    things.elements[7] = holder;
    ArrayObject& offset = expected.NewArray(TypeInfo::Of(PrimitiveType::Int16), 0);
    offset.elements = {Primitive(std::int16_t{1}), Primitive(std::int16_t{-1})};
    offset.lowerBound = 5;
    ClassObject& boxed = expected.NewClass("System.Int32", "");
    boxed.Add("m_value", TypeInfo::Object(), Primitive(42));
    holder.Add("ints", TypeInfo::PrimitiveArray(PrimitiveType::Int32), ints);
    holder.Add("names", {BinaryType::StringArray}, names);
    holder.Add("things", {BinaryType::ObjectArray}, things);
    holder.Add("offset", TypeInfo::Object(), offset);
    holder.Add("boxed", TypeInfo::SystemClass("System.Int32"), boxed);
    expected.SetRoot(holder);

    EXPECT_EQ(MustRead(stream.Bytes()), expected);
}

TEST(GraphReaderTest, ReadsACycleAndPrintsIt) {
    StreamBuilder stream;
    // The next of box 1 refers to box 1, which is still being read at that point.
    BoxRecord(stream.Header().Library(2, "Lib"), 1, 2).Int32(7).Null().Ref(1).End();
    Graph graph = MustRead(stream.Bytes());

    const ClassObject* box = graph.Root().AsClass();
    ASSERT_NE(box, nullptr);
    // Compared as pointers: the cycle must lead back to the same object, not to a copy.
    EXPECT_EQ(box->Get("next")->AsClass(), box);
    EXPECT_THAT(PrintGraph(graph), HasSubstr("next (Class Box) = #1\n"));
}

struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;  // the start of the message
};

// The header takes 17 bytes and the library record 9 (type, id, length and three letters), so the
// first record a case adds starts at offset 26, or 0x1A.
StreamBuilder Started() {
    StreamBuilder stream;
    stream.Header().Library(2, "Lib");
    return stream;
}

// An object array of `length` elements at the top level, up to its elements.
StreamBuilder ObjectArray(std::int32_t length) {
    StreamBuilder stream = Started();
    // The record type lies at 0x1A, the id at 0x1B, the length at 0x1F and the first element at
    // 0x23, which are the offsets in the errors below.
    stream.Record(RecordType::ArraySingleObject).Int32(1).Int32(length);
    return stream;
}

// Chains objects, each the inline value of the one before. A level takes 20 bytes: type 1, id 4,
// name 5, member count 4, member name 5, member type 1. With the limit at 256, the first level too
// many starts at 26 + 256 * 20 = 5146, or 0x141A, the offset expected below. The final null ends
// the innermost object.
std::vector<std::uint8_t> Nested(std::size_t depth) {
    StreamBuilder stream = Started();
    for (std::size_t i = 0; i < depth; ++i) {
        stream.Record(RecordType::SystemClassWithMembersAndTypes).Int32(static_cast<std::int32_t>(i + 1));
        stream.Text("Link").Int32(1).Text("next").Type(BinaryType::Object);
    }
    return stream.Null().End().Bytes();
}

// In the Box cases the class record runs for 46 bytes from 0x1A, so count lies at 0x48 and label
// at 0x4C. When label is a one-byte null, next lies at 0x4D, and after a second null the following
// record starts at 0x4E. Adding or reordering bytes before the fault moves these offsets. Many
// cases leave out MessageEnd because the reader reports the earlier fault first.
TEST(GraphReaderTest, DamagedStreamsGiveAnErrorNamingOffsetAndRecord) {
    // Counts are held against the bytes left: two Int64 need 16 bytes where 15 follow. A string's
    // length prefix carries 7 bits a byte, so FF FF FF FF 07 is 28 ones and 3 more, 2147483647,
    // the largest allowed, and only the missing text is at fault; 7F as the fifth byte goes beyond
    // that, as does a sixth byte. The last case asks for 1048586 nulls, ten over the allowance,
    // with 6 bytes left: 5 for the run and 1 for MessageEnd.
    const std::vector<DamageCase> cases = {
        {"empty", {}, "offset 0x0: SerializedStreamHeader: record type: needs 1 byte, 0 left"},
        {"no header", StreamBuilder().Library(2, "Lib").End().Bytes(),
         "offset 0x0: SerializedStreamHeader: the stream starts with record type 0xC"},
        {"version 2.0",
         StreamBuilder()
             .Record(RecordType::SerializedStreamHeader)
             .Int32(1)
             .Int32(-1)
             .Int32(2)
             .Int32(0)
             .Bytes(),
         "offset 0x9: SerializedStreamHeader: version 2.0 is not 1.0"},
        {"second header", Started().Header().End().Bytes(),
         "offset 0x1A: top level: SerializedStreamHeader outside any object"},
        {"unknown record type", Started().Byte(0x63).Bytes(),
         "offset 0x1A: top level: unknown record type 0x63"},
        {"method call", Started().Byte(0x15).Bytes(), "offset 0x1A: top level: unknown record type 0x15"},
        {"reference at top level", Started().Ref(1).End().Bytes(),
         "offset 0x1A: top level: MemberReference outside any object"},
        {"unknown record as a value", BoxRecord(Started(), 1, 2).Int32(1).Byte(0x63).Bytes(),
         "offset 0x4C: Box.label: unknown record type 0x63"},
        {"MessageEnd as a value", BoxRecord(Started(), 1, 2).Int32(1).End().Bytes(),
         "offset 0x4C: Box.label: MessageEnd as a value"},
        {"truncated primitive", BoxRecord(Started(), 1, 2).Byte(1).Bytes(),
         "offset 0x48: Box.count: Int32: needs 4 bytes, 1 left"},
        {"no MessageEnd", BoxRecord(Started(), 1, 2).Int32(1).Null().Null().Bytes(),
         "offset 0x4E: top level: the stream ends before MessageEnd"},
        {"bytes after MessageEnd", BoxRecord(Started(), 1, 2).Int32(1).Null().Null().End().Byte(0).Bytes(),
         "offset 0x4F: top level: 1 bytes after MessageEnd"},
        {"negative member count",
         Started().Record(RecordType::ClassWithMembers).Int32(1).Text("Box").Int32(-1).Bytes(),
         "offset 0x23: ClassWithMembers: member count -1 is negative"},
        {"member count beyond the bytes",
         Started().Record(RecordType::ClassWithMembers).Int32(1).Text("Box").Int32(1000).Text("x").Bytes(),
         "offset 0x23: ClassWithMembers: member count 1000 exceeds the 2 bytes left"},
        {"string length beyond the bytes",
         Started()
             .Record(RecordType::BinaryObjectString)
             .Int32(1)
             .Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07})
             .Bytes(),
         "offset 0x1F: BinaryObjectString: value: length 2147483647 exceeds the 0 bytes left"},
        {"string length prefix too long",
         Started()
             .Record(RecordType::BinaryObjectString)
             .Int32(1)
             .Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
             .Bytes(),
         "offset 0x1F: BinaryObjectString: value: length prefix exceeds 2147483647"},
        {"string length prefix of six bytes",
         Started()
             .Record(RecordType::BinaryObjectString)
             .Int32(1)
             .Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})
             .Bytes(),
         "offset 0x1F: BinaryObjectString: value: length prefix exceeds 2147483647"},
        {"negative array length", ObjectArray(-1).End().Bytes(),
         "offset 0x1F: ArraySingleObject: length -1 is negative"},
        {"array length beyond the bytes", ObjectArray(std::numeric_limits<std::int32_t>::max()).End().Bytes(),
         "offset 0x1F: ArraySingleObject: length 2147483647 exceeds the 1 bytes left"},
        {"primitive array beyond the bytes",
         Started()
             .Record(RecordType::ArraySinglePrimitive)
             .Int32(1)
             .Int32(2)
             .Type(PrimitiveType::Int64)
             .Raw(std::vector<std::uint8_t>(15))
             .Bytes(),
         "offset 0x1F: ArraySinglePrimitive: length (8 bytes each) 2 exceeds the 15 bytes left"},
        {"rank 2", Started().Record(RecordType::BinaryArray).Int32(1).Byte(0).Int32(2).Bytes(),
         "offset 0x1F: BinaryArray: rank 2 is not 1"},
        {"rectangular", Started().Record(RecordType::BinaryArray).Int32(1).Byte(2).Int32(1).Bytes(),
         "offset 0x1F: BinaryArray: rectangular arrays are not supported"},
        {"unknown array type", Started().Record(RecordType::BinaryArray).Int32(1).Byte(9).Int32(1).Bytes(),
         "offset 0x1F: BinaryArray: unknown array type 9"},
        {"unknown binary type",
         Started().Record(RecordType::BinaryArray).Int32(1).Byte(0).Int32(1).Int32(0).Byte(8).End().Bytes(),
         "offset 0x28: BinaryArray: element type 8 is unknown"},
        {"primitive type 4",
         Started().Record(RecordType::ArraySinglePrimitive).Int32(1).Int32(0).Byte(4).End().Bytes(),
         "offset 0x23: ArraySinglePrimitive: primitive type 4 is invalid"},
        {"primitive type String",
         Started().Record(RecordType::ArraySinglePrimitive).Int32(1).Int32(0).Byte(18).End().Bytes(),
         "offset 0x23: ArraySinglePrimitive: primitive type 18 is invalid"},
        {"undefined library", BoxRecord(StreamBuilder().Header(), 1, 7).Bytes(),
         "offset 0x37: ClassWithMembersAndTypes: library id 7 is not defined before"},
        {"library twice", Started().Library(2, "Again").End().Bytes(),
         "offset 0x1B: BinaryLibrary: library id 2 appears twice"},
        {"object id twice", Started().String(1, "a").String(1, "b").End().Bytes(),
         "offset 0x21: BinaryObjectString: object id 1 appears twice"},
        {"reference to a missing object", BoxRecord(Started(), 1, 2).Int32(1).Null().Ref(9).End().Bytes(),
         "offset 0x4D: MemberReference: id 9 never appears"},
        {"missing root", StreamBuilder().Header(5).String(1, "a").End().Bytes(),
         "offset 0x1: SerializedStreamHeader: root id 5 never appears"},
        {"metadata of an unknown object",
         Started().Record(RecordType::ClassWithId).Int32(1).Int32(9).End().Bytes(),
         "offset 0x1F: ClassWithId: metadata id 9 is no class read before it"},
        {"metadata of a string",
         Started().String(3, "a").Record(RecordType::ClassWithId).Int32(1).Int32(3).End().Bytes(),
         "offset 0x26: ClassWithId: metadata id 3 is no class read before it"},
        {"metadata beyond the bytes",
         BoxRecord(Started(), 1, 2)
             .Int32(1)
             .Null()
             .Null()
             .Record(RecordType::ClassWithId)
             .Int32(4)
             .Int32(1)
             .Bytes(),
         "offset 0x53: ClassWithId: the 3 members of Box exceed the 0 bytes left"},
        {"null run outside an array",
         BoxRecord(Started(), 1, 2).Int32(1).Record(RecordType::ObjectNullMultiple256).Byte(2).Bytes(),
         "offset 0x4C: ObjectNullMultiple256: a run of nulls outside an array"},
        {"null run past the end",
         ObjectArray(2).Record(RecordType::ObjectNullMultiple256).Byte(3).End().Bytes(),
         "offset 0x23: ObjectNullMultiple256: null count 3 does not fit the 2 elements left"},
        {"empty null run", ObjectArray(2).Record(RecordType::ObjectNullMultiple).Int32(0).End().Bytes(),
         "offset 0x23: ObjectNullMultiple: null count 0 does not fit the 2 elements left"},
        {"boxed primitive in a string slot",
         BoxRecord(Started(), 1, 2)
             .Int32(1)
             .Record(RecordType::MemberPrimitiveTyped)
             .Type(PrimitiveType::Int32)
             .Int32(1)
             .Bytes(),
         "offset 0x4C: MemberPrimitiveTyped: a boxed primitive in a slot of type String"},
        {"invalid UTF-8 char",
         ObjectArray(1)
             .Record(RecordType::MemberPrimitiveTyped)
             .Type(PrimitiveType::Char)
             .Raw({0xC3, 0x41})
             .End()
             .Bytes(),
         "offset 0x25: MemberPrimitiveTyped: value: invalid UTF-8 continuation byte"},
        {"too deep", Nested(kMaxNesting + 1),
         "offset 0x141A: SystemClassWithMembersAndTypes: objects nest deeper than 256 levels"},
        {"null runs beyond the allowance",
         ObjectArray(static_cast<std::int32_t>(kNullRunAllowance) + 10)
             .Record(RecordType::ObjectNullMultiple)
             .Int32(static_cast<std::int32_t>(kNullRunAllowance) + 10)
             .End()
             .Bytes(),
         "offset 0x1F: ArraySingleObject: length 1048586 exceeds the 6 bytes left"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Graph> graph = ReadGraph(c.bytes);
        // A failing ASSERT leaves the whole test, so the cases after a stream that wrongly reads
        // do not run.
        ASSERT_FALSE(graph.Ok());
        EXPECT_THAT(graph.ErrorMessage(), StartsWith(c.error));
    }
}

TEST(GraphReaderTest, RunsOfNullsMayOutgrowTheBytesUpToTheAllowance) {
    // Half is 524288. Two arrays of that length, each filled by a single 5-byte run, add up to
    // exactly the allowance of 1048576.
    const auto half = static_cast<std::int32_t>(kNullRunAllowance / 2);
    StreamBuilder stream = ObjectArray(2);
    // Both inner arrays are referred to here and follow at the top level, after the outer one.
    stream.Ref(2).Ref(3);
    for (std::int32_t id : {2, 3}) {
        stream.Record(RecordType::ArraySingleObject).Int32(id).Int32(half);
        stream.Record(RecordType::ObjectNullMultiple).Int32(half);
    }
    Result<Graph> graph = ReadGraph(stream.End().Bytes());
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    EXPECT_EQ(graph->Root().AsArray()->elements[1].AsArray()->elements.size(), kNullRunAllowance / 2);

    StreamBuilder over = ObjectArray(1).Ref(2);
    // One run of 1048676 nulls, 100 over the allowance, with only 6 bytes after the length.
    over.Record(RecordType::ArraySingleObject).Int32(2).Int32(half * 2 + 100);
    over.Record(RecordType::ObjectNullMultiple).Int32(half * 2 + 100);
    EXPECT_FALSE(ReadGraph(over.End().Bytes()).Ok());
}

TEST(GraphReaderTest, NestingUpToTheLimitReads) {
    // Exactly 256 levels; one more is the case that fails above.
    EXPECT_TRUE(ReadGraph(Nested(kMaxNesting)).Ok());
}

}  // namespace
}  // namespace engine::nrbf
