/*
 * Parses a byte stream into a Graph in one forward pass and then links the references. After the
 * header, ReadStep repeatedly reads a top-level record, if no object is open, or fills the next
 * slot of the innermost open object on stack_. Objects enter objects_ by id as soon as they are
 * created, while references wait in fixups_ until Resolve. Failures travel as CursorFailure up to
 * Run, which builds the Error from context_, so context_ has to be set before the reads it
 * describes.
 */
#include "engine/nrbf/GraphReader.h"

#include "engine/nrbf/ByteCursor.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::nrbf {

namespace {

std::string Hex(std::size_t value) {
    // A 64-bit value needs 19 bytes at most: 0x, 16 digits and the terminator. 255 gives 0xFF.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%zX", value);
    return buffer;
}

// Fewest bytes one element of a primitive array takes, to bound its length by the bytes left.
std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Boolean, Byte and SByte take one byte; Decimal is read as a string, so no larger size
        // can be counted on.
        default:
            return 1;
    }
}

// A class or array whose slots are being filled from the stream, in order.
struct Frame {
    // Exactly one of object and array is set. Both point into the graph, whose objects keep their
    // addresses as more are added, so a frame can be copied freely.
    ClassObject* object = nullptr;
    ArrayObject* array = nullptr;
    // Index of the slot to fill next. It never passes Count(), and the frame is popped once the
    // two are equal.
    std::size_t next = 0;

    std::size_t Count() const { return object ? object->members.size() : array->elements.size(); }
    Value& Slot(std::size_t i) const { return object ? object->members[i].value : array->elements[i]; }
    const TypeInfo& Type(std::size_t i) const {
        return object ? object->members[i].type : array->elementType;
    }
};

// What is being read, for messages: a record by name, or a slot of an object.
struct SlotContext {
    // One of the two pointers is null, as in the Frame they come from. The readable name is built
    // from them only when an error needs it.
    const ClassObject* object;
    const ArrayObject* array;
    std::size_t index;
};
using Context = std::variant<std::string_view, SlotContext>;

// A reference waiting for Resolve. slot points into an object's members or an array's elements, so
// neither may be resized once its slots are being filled. offset is where the reference's record
// starts, for the error message.
struct Fixup {
    Value* slot;
    std::int32_t id;
    std::size_t offset;
};

// One instance parses one stream: Run moves the graph out at the end, and the id tables and the
// null allowance are never reset. The code after a failed check relies on in_.Fail not returning.
class StreamParser {
  public:
    explicit StreamParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Result<Graph> Run() {
        try {
            ReadHeader();
            // Each step reads from the stream or closes a finished object; the loop ends at
            // MessageEnd or with a CursorFailure.
            while (!ReadStep()) {
            }
            // Trailing bytes are an error, so the span must hold exactly one stream.
            if (in_.Remaining() > 0)
                in_.Fail(in_.Offset(), std::to_string(in_.Remaining()) + " bytes after MessageEnd");
            Resolve();
        } catch (const CursorFailure& failure) {
            return Error{"offset " + Hex(failure.offset) + ": " + ContextName() + ": " + failure.text};
        }
        return std::move(graph_);
    }

  private:
    // The header is a type byte, the root id, a header id that is read and ignored, and the
    // version. The root id is only stored here, since no object has been read yet that it could be
    // checked against.
    void ReadHeader() {
        context_ = RecordTypeName(RecordType::SerializedStreamHeader);
        const std::uint8_t type = in_.Read<std::uint8_t>("record type");
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            in_.Fail(0, "the stream starts with record type " + Hex(type));
        rootId_ = in_.Read<std::int32_t>("root id");
        in_.Read<std::int32_t>("header id");
        const std::size_t versionAt = in_.Offset();
        const auto major = in_.Read<std::int32_t>("major version");
        const auto minor = in_.Read<std::int32_t>("minor version");
        if (major != 1 || minor != 0)
            in_.Fail(versionAt,
                     "version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }

    // Reads one record, or one raw primitive of the innermost open object; true at MessageEnd.
    bool ReadStep() {
        if (stack_.empty()) return ReadTopLevel();
        Frame& frame = stack_.back();
        // A finished object is closed in a step of its own that reads nothing, so whatever follows
        // belongs to its parent. Testing for equality is enough because ReadNullRun refuses a run
        // past the end.
        if (frame.next == frame.Count()) {
            stack_.pop_back();
            return false;
        }
        ReadSlot();
        return false;
    }

    // Runs only when no object is open, which makes it the one place where MessageEnd is accepted;
    // in a slot it is reported as misplaced. References and nulls are refused here, as there is no
    // slot to put them in.
    bool ReadTopLevel() {
        context_ = std::string_view("top level");
        const std::size_t at = in_.Offset();
        if (in_.Remaining() == 0) in_.Fail(at, "the stream ends before MessageEnd");
        const auto type = static_cast<RecordType>(in_.Read<std::uint8_t>("record type"));
        if (type == RecordType::MessageEnd) return true;
        if (type == RecordType::BinaryLibrary) {
            ReadLibrary();
        } else if (IsObjectRecord(type)) {
            ReadObject(type, at);
        } else {
            in_.Fail(at, Misplaced(type, "outside any object"));
        }
        return false;
    }

    // Fills the slot at the innermost frame's next index. A Primitive slot holds the bare value
    // with no record type before it; any other slot starts with a record that tells what follows.
    void ReadSlot() {
        // A copy, because ReadObject may push onto stack_ and so move its frames. The counter must
        // therefore be advanced on stack_.back(); slot and type refer to the object itself and
        // stay valid.
        const Frame frame = stack_.back();
        const std::size_t index = frame.next;
        const TypeInfo& type = frame.Type(index);
        Value& slot = frame.Slot(index);
        context_ = SlotContext{frame.object, frame.array, index};
        if (type.binaryType == BinaryType::Primitive) {
            slot = ReadPrimitive(type.primitive, PrimitiveTypeName(type.primitive));
            ++stack_.back().next;
            return;
        }
        const std::size_t at = in_.Offset();
        const auto record = static_cast<RecordType>(in_.Read<std::uint8_t>("record type"));
        switch (record) {
            case RecordType::BinaryLibrary:
                // A library record may precede the value. next is left alone, so the following
                // step reads this same slot again.
                ReadLibrary();
                return;
            case RecordType::ObjectNull:
                // Nothing is stored, as slots start out null.
                ++stack_.back().next;
                return;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                stack_.back().next += ReadNullRun(record, frame, at);
                return;
            case RecordType::MemberReference:
                context_ = RecordTypeName(record);
                // The target may not have been read yet, so the slot stays null until Resolve
                // fills it.
                fixups_.push_back({&slot, in_.Read<std::int32_t>("id"), at});
                ++stack_.back().next;
                return;
            case RecordType::MemberPrimitiveTyped:
                context_ = RecordTypeName(record);
                // A boxed primitive brings its own type byte and is accepted only where the slot
                // is declared Object; in a String slot, for example, it is an error.
                if (type.binaryType != BinaryType::Object)
                    in_.Fail(at, "a boxed primitive in a slot of type " + type.ToString());
                slot = ReadPrimitive(ReadPrimitiveType("primitive type"), "value");
                ++stack_.back().next;
                return;
            default:
                if (!IsObjectRecord(record)) in_.Fail(at, Misplaced(record, "as a value"));
                // This has to come before ReadObject, which may open the new object: stack_.back()
                // would then be the child, and the child's first slot would be skipped.
                ++stack_.back().next;
                slot = ReadObject(record, at);
        }
    }

    // Returns how many elements the run covers. With 10 elements and next at 7, 3 are left: a
    // count of 3 completes the array and 4 fails. Counts below 1 are refused first, so the cast to
    // unsigned never sees a negative number.
    std::size_t ReadNullRun(RecordType record, const Frame& frame, std::size_t at) {
        context_ = RecordTypeName(record);
        if (!frame.array) in_.Fail(at, "a run of nulls outside an array");
        const std::int64_t count = record == RecordType::ObjectNullMultiple256
                                       ? in_.Read<std::uint8_t>("null count")
                                       : in_.Read<std::int32_t>("null count");
        const std::size_t left = frame.Count() - frame.next;
        if (count < 1 || static_cast<std::uint64_t>(count) > left)
            in_.Fail(at, "null count " + std::to_string(count) + " does not fit the " + std::to_string(left) +
                             " elements left");
        return static_cast<std::size_t>(count);
    }

    // The records that create an object with an id. ReadObject passes every type it has no case
    // for to ReadClass, so it must be called only with types accepted here.
    static bool IsObjectRecord(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    static std::string Misplaced(RecordType type, std::string_view where) {
        const std::string_view name = RecordTypeName(type);
        // The type may be any byte cast to the enum; one without a name is shown by number, 18 as
        // 0x12.
        if (name.empty()) return "unknown record type " + Hex(static_cast<std::uint8_t>(type));
        return std::string(name) + " " + std::string(where);
    }

    // Libraries have an id table of their own, so a library id may equal an object id. Within the
    // table an id can be defined only once.
    void ReadLibrary() {
        context_ = RecordTypeName(RecordType::BinaryLibrary);
        const std::size_t at = in_.Offset();
        const auto id = in_.Read<std::int32_t>("library id");
        if (!libraries_.emplace(id, in_.String("library name")).second)
            in_.Fail(at, "library id " + std::to_string(id) + " appears twice");
    }

    // Reads an object's record and opens it for its values; returns the new object.
    Value ReadObject(RecordType type, std::size_t at) {
        context_ = RecordTypeName(type);
        switch (type) {
            case RecordType::BinaryObjectString: {
                const auto id = in_.Read<std::int32_t>("object id");
                StringObject& string = graph_.NewString(in_.String("value"));
                Register(id, string, at);
                return string;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadArray(type, at);
            case RecordType::ClassWithId:
                return ReadClassWithId(at);
            default:
                return ReadClass(type, at);
        }
    }

    // Builds an instance from the name, library and member list of a class object read earlier.
    // Objects are registered before their values are read, so the metadata may come from an object
    // that is still open, such as the outer node when list nodes are nested in one another.
    Value ReadClassWithId(std::size_t at) {
        const auto id = in_.Read<std::int32_t>("object id");
        const std::size_t metadataAt = in_.Offset();
        const auto metadataId = in_.Read<std::int32_t>("metadata id");
        auto it = objects_.find(metadataId);
        const ClassObject* metadata = it == objects_.end() ? nullptr : it->second.AsClass();
        if (!metadata)
            in_.Fail(metadataAt, "metadata id " + std::to_string(metadataId) + " is no class read before it");
        // Each member's value takes at least a byte.
        if (metadata->members.size() > in_.Remaining())
            in_.Fail(metadataAt, "the " + std::to_string(metadata->members.size()) + " members of " +
                                     metadata->name + " exceed the " + std::to_string(in_.Remaining()) +
                                     " bytes left");
        // Adding an object does not move the existing ones, so metadata stays valid while its
        // members are copied.
        ClassObject& object = graph_.NewClass(metadata->name, metadata->library);
        object.members.reserve(metadata->members.size());
        for (const Member& member : metadata->members) object.Add(member.name, member.type, {});
        Register(id, object, at);
        Open({&object, nullptr, 0}, at);
        return object;
    }

    // Follows the order on the stream: object id, class name, member count, all the names, the
    // types if the record has them, and the library id unless it is a system class. The object is
    // created only when all of this has been read.
    Value ReadClass(RecordType type, std::size_t at) {
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        const auto id = in_.Read<std::int32_t>("object id");
        std::string name = in_.String("class name");
        const std::size_t countAt = in_.Offset();
        const auto count = in_.Read<std::int32_t>("member count");
        // Checked before the vector is sized, so a damaged count cannot ask for more members than
        // there are bytes left.
        CheckCount(count, in_.Remaining(), "member count", countAt);
        std::vector<Member> members(static_cast<std::size_t>(count));
        for (Member& member : members) member.name = in_.String("member name");
        if (typed) ReadMemberTypes(members);
        std::string library = system ? std::string() : LibraryName("library id");
        ClassObject& object = graph_.NewClass(std::move(name), std::move(library));
        // The member list has its final size from here on, which keeps the slot addresses stored
        // in fixups_ valid.
        object.members = std::move(members);
        Register(id, object, at);
        Open({&object, nullptr, 0}, at);
        return object;
    }

    // The stream holds the type bytes of all members first and the details after them, hence two
    // loops. For a String and a Class member that is two type bytes, then the class name and
    // library id of the second.
    void ReadMemberTypes(std::vector<Member>& members) {
        for (Member& member : members) member.type.binaryType = ReadBinaryType("binary type");
        for (Member& member : members) ReadAdditionalInfo(member.type);
    }

    // BinaryArray spells out shape, rank, length and element type. The three short records imply
    // one dimension starting at 0, and of these only ArraySinglePrimitive carries a type byte,
    // read after the length.
    Value ReadArray(RecordType type, std::size_t at) {
        const auto id = in_.Read<std::int32_t>("object id");
        std::int32_t lowerBound = 0;
        bool jagged = false;
        if (type == RecordType::BinaryArray) {
            const std::size_t shapeAt = in_.Offset();
            const std::uint8_t shape = in_.Read<std::uint8_t>("array type");
            const auto rank = in_.Read<std::int32_t>("rank");
            if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
                in_.Fail(shapeAt, "unknown array type " + std::to_string(shape));
            const auto arrayType = static_cast<BinaryArrayType>(shape);
            if (arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset)
                in_.Fail(shapeAt, "rectangular arrays are not supported");
            if (rank != 1) in_.Fail(shapeAt, "rank " + std::to_string(rank) + " is not 1");
            jagged = arrayType == BinaryArrayType::Jagged || arrayType == BinaryArrayType::JaggedOffset;
            const std::size_t lengthAt = in_.Offset();
            const auto length = in_.Read<std::int32_t>("length");
            // The bound is present only in the offset shapes; reading it for the others would
            // swallow the element type and what follows.
            if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset)
                lowerBound = in_.Read<std::int32_t>("lower bound");
            TypeInfo elementType;
            elementType.binaryType = ReadBinaryType("element type");
            ReadAdditionalInfo(elementType);
            return NewArray(id, std::move(elementType), length, lengthAt, lowerBound, jagged, at);
        }
        const std::size_t lengthAt = in_.Offset();
        const auto length = in_.Read<std::int32_t>("length");
        TypeInfo elementType =
            type == RecordType::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
        if (type == RecordType::ArraySinglePrimitive)
            elementType = TypeInfo::Of(ReadPrimitiveType("primitive type"));
        return NewArray(id, std::move(elementType), length, lengthAt, lowerBound, jagged, at);
    }

    // A primitive element takes at least its size, any other element at least one byte, except in a run
    // of nulls: five bytes hold up to 2^31. Lengths beyond the bytes left draw on an allowance for such
    // runs, kNullRunAllowance elements for the whole stream.
    Value NewArray(std::int32_t id, TypeInfo elementType, std::int32_t length, std::size_t lengthAt,
                   std::int32_t lowerBound, bool jagged, std::size_t at) {
        if (elementType.binaryType == BinaryType::Primitive) {
            // With 10 bytes left, an Int32 array may have at most 10 / 4 = 2 elements, so a length
            // of 3 is refused before memory is taken for it.
            const std::size_t size = MinimumSize(elementType.primitive);
            CheckCount(length, in_.Remaining() / size,
                       size == 1 ? "length" : "length (" + std::to_string(size) + " bytes each)", lengthAt);
        } else {
            CheckCount(length, in_.Remaining() + nullAllowance_, "length", lengthAt);
            const auto count = static_cast<std::size_t>(length);
            // An Object array of 1000 elements with 10 bytes left draws 990. Nothing is ever given
            // back, so many such arrays in one stream share the one limit. CheckCount has made
            // sure the subtraction cannot go below zero.
            if (count > in_.Remaining()) nullAllowance_ -= count - in_.Remaining();
        }
        ArrayObject& array = graph_.NewArray(std::move(elementType), static_cast<std::size_t>(length));
        array.lowerBound = lowerBound;
        array.jagged = jagged;
        Register(id, array, at);
        Open({nullptr, &array, 0}, at);
        return array;
    }

    // fits is the largest count allowed, which the caller has already divided by the element size
    // or raised by the null allowance. The sign is tested first, because the cast would turn -1
    // into a huge number.
    void CheckCount(std::int32_t count, std::size_t fits, const std::string& field, std::size_t at) const {
        if (count < 0) in_.Fail(at, field + " " + std::to_string(count) + " is negative");
        if (static_cast<std::size_t>(count) > fits)
            in_.Fail(at, field + " " + std::to_string(count) + " exceeds the " +
                             std::to_string(in_.Remaining()) + " bytes left");
    }

    // Reads the details that follow a type byte. Types not listed have none and consume nothing;
    // the cases must stay in step with WriteAdditionalInfo in GraphWriter.cpp.
    void ReadAdditionalInfo(TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType("primitive type");
                break;
            case BinaryType::SystemClass:
                type.className = in_.String("class name");
                break;
            case BinaryType::Class:
                type.className = in_.String("class name");
                type.library = LibraryName("library id");
                break;
            default:
                break;
        }
    }

    // Unlike an object reference, a library id is looked up at once, so its BinaryLibrary record
    // must come earlier in the stream.
    std::string LibraryName(std::string_view field) {
        const std::size_t at = in_.Offset();
        const auto id = in_.Read<std::int32_t>(field);
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            in_.Fail(at, "library id " + std::to_string(id) + " is not defined before");
        return it->second;
    }

    BinaryType ReadBinaryType(std::string_view field) {
        const std::size_t at = in_.Offset();
        const std::uint8_t type = in_.Read<std::uint8_t>(field);
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            in_.Fail(at, std::string(field) + " " + std::to_string(type) + " is unknown");
        return static_cast<BinaryType>(type);
    }

    // The name table doubles as the list of valid codes: a code past its end or without a name is
    // refused here.
    PrimitiveType ReadPrimitiveType(std::string_view field) {
        const std::size_t at = in_.Offset();
        const std::uint8_t type = in_.Read<std::uint8_t>(field);
        if (PrimitiveTypeName(static_cast<PrimitiveType>(type)).empty())
            in_.Fail(at, std::string(field) + " " + std::to_string(type) + " is invalid");
        return static_cast<PrimitiveType>(type);
    }

    // The default case stands for UInt64, the one named type without a case of its own, and relies
    // on ReadPrimitiveType having refused codes without a name.
    Primitive ReadPrimitive(PrimitiveType type, std::string_view field) {
        switch (type) {
            case PrimitiveType::Boolean:
                return Primitive(in_.Read<std::uint8_t>(field) != 0);
            case PrimitiveType::Byte:
                return Primitive(in_.Read<std::uint8_t>(field));
            case PrimitiveType::Char:
                return Primitive(in_.Char(field));
            case PrimitiveType::Decimal:
                return Primitive(Decimal{in_.String(field)});
            case PrimitiveType::Double:
                return Primitive(in_.Read<double>(field));
            case PrimitiveType::Int16:
                return Primitive(in_.Read<std::int16_t>(field));
            case PrimitiveType::Int32:
                return Primitive(in_.Read<std::int32_t>(field));
            case PrimitiveType::Int64:
                return Primitive(in_.Read<std::int64_t>(field));
            case PrimitiveType::SByte:
                return Primitive(in_.Read<std::int8_t>(field));
            case PrimitiveType::Single:
                return Primitive(in_.Read<float>(field));
            case PrimitiveType::TimeSpan:
                return Primitive(TimeSpan{in_.Read<std::int64_t>(field)});
            case PrimitiveType::DateTime:
                return Primitive(DateTime{in_.Read<std::uint64_t>(field)});
            case PrimitiveType::UInt16:
                return Primitive(in_.Read<std::uint16_t>(field));
            case PrimitiveType::UInt32:
                return Primitive(in_.Read<std::uint32_t>(field));
            default:
                return Primitive(in_.Read<std::uint64_t>(field));
        }
    }

    // The object is already in the graph when this runs, so ObjectCount() includes it: kMaxObjects
    // objects pass and one more fails. Strings, classes and arrays share one set of ids.
    void Register(std::int32_t id, Value object, std::size_t at) {
        if (graph_.ObjectCount() > kMaxObjects)
            in_.Fail(at, "more than " + std::to_string(kMaxObjects) + " objects");
        if (!objects_.emplace(id, object).second)
            in_.Fail(at, "object id " + std::to_string(id) + " appears twice");
    }

    // An object without slots never goes on the stack and so does not count as a level. With 256
    // objects open, opening another fails. Nesting lives on this stack and not in recursive calls.
    void Open(Frame frame, std::size_t at) {
        if (frame.Count() == 0) return;
        if (stack_.size() >= kMaxNesting)
            in_.Fail(at, "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
        stack_.push_back(frame);
    }

    // Needs objects_ to be complete, so it runs after MessageEnd. The root id sits at offset 1,
    // right after the header's type byte, and that is the offset an error about it names.
    void Resolve() {
        context_ = RecordTypeName(RecordType::MemberReference);
        for (const Fixup& fixup : fixups_) *fixup.slot = Find(fixup.id, "id", fixup.offset);
        context_ = RecordTypeName(RecordType::SerializedStreamHeader);
        graph_.SetRoot(Find(rootId_, "root id", 1));
    }

    Value Find(std::int32_t id, std::string_view field, std::size_t at) const {
        auto it = objects_.find(id);
        if (it == objects_.end())
            in_.Fail(at, std::string(field) + " " + std::to_string(id) + " never appears");
        return it->second;
    }

    // A slot reads as class and member, such as Node.next, or as an array element with its index.
    // The index was in range when the context was set, and slots are not removed.
    std::string ContextName() const {
        if (const auto* name = std::get_if<std::string_view>(&context_)) return std::string(*name);
        const SlotContext& slot = std::get<SlotContext>(context_);
        if (slot.object) return slot.object->name + "." + slot.object->members[slot.index].name;
        return slot.array->elementType.ToString() + " array element " + std::to_string(slot.index);
    }

    ByteCursor in_;
    Graph graph_;
    std::vector<Frame> stack_;
    std::unordered_map<std::int32_t, Value> objects_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;
    std::int32_t rootId_ = 0;
    std::size_t nullAllowance_ = kNullRunAllowance;
    // The views kept here come from the static name tables or a literal, so they cannot dangle.
    Context context_;
};

}  // namespace

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes) {
    return StreamParser(bytes).Run();
}

}  // namespace engine::nrbf
