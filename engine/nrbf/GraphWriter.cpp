/*
 * Serializes a graph breadth first into the byte format that GraphReader.cpp reads. Run writes the
 * header and the root, then takes classes and arrays off queue_ and writes each as a top-level
 * record followed by its slots. WriteObject numbers objects when they are first met: strings are
 * written in place, while others are queued and their slots get references, often to records that
 * come later. Library records and class metadata are written on first use and then referred to by
 * id. Values or graphs that cannot be expressed throw std::invalid_argument, and no partial output
 * is returned.
 */
#include "engine/nrbf/GraphWriter.h"

#include "engine/nrbf/ByteSink.h"
#include "engine/nrbf/Overloaded.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine::nrbf {

namespace {

// The class name is left out because the caller only compares objects filed under the same name.
// Member order counts, since values are written by position.
bool SameMetadata(const ClassObject& a, const ClassObject& b) {
    if (a.library != b.library || a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i)
        if (a.members[i].name != b.members[i].name || a.members[i].type != b.members[i].type) return false;
    return true;
}

// The format stores counts as signed 32-bit numbers; a larger one throws here and does not wrap to
// a negative length.
std::int32_t Count(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::invalid_argument("more than 2147483647 members or elements");
    return static_cast<std::int32_t>(count);
}

// One instance writes one graph. The numbering has to start afresh at 1, because the header names
// the root by that id before any object is numbered.
class StreamWriter {
  public:
    std::vector<std::uint8_t> Run(const Graph& graph) {
        out_.Record(RecordType::SerializedStreamHeader);
        out_.Write<std::int32_t>(1);   // root id: the root is the first object met
        out_.Write<std::int32_t>(-1);  // header id
        out_.Write<std::int32_t>(1);   // version 1.0
        out_.Write<std::int32_t>(0);
        const Value& root = graph.Root();
        const Value::Kind kind = root.GetKind();
        // The header must name the root by id, and null and primitives have none.
        if (kind == Value::Kind::Null || kind == Value::Kind::Primitive)
            throw std::invalid_argument("the root is " + root.Describe() + ", not an object or a string");
        // The root is in no slot, so no reference is written for it. A string root is complete
        // after this call and leaves the queue empty.
        WriteObject(root, false);
        while (!queue_.empty()) {
            // Copied because pop_front destroys the queued element before the object is written.
            const Value next = queue_.front();
            queue_.pop_front();
            if (const ClassObject* object = next.AsClass())
                WriteClass(*object);
            else
                WriteArray(*next.AsArray());
        }
        out_.Record(RecordType::MessageEnd);
        return out_.Take();
    }

  private:
    // The id of an object, and whether it is met for the first time.
    std::pair<std::int32_t, bool> Id(const void* node) {
        auto [it, isNew] = ids_.emplace(node, nextId_);
        if (isNew) ++nextId_;
        return {it->second, isNew};
    }

    // Writes the BinaryLibrary record when a name is first used, so it must not be called in the
    // middle of another record. Ids come from the same counter as object ids: after a root with id
    // 1, its library gets 2.
    std::int32_t Library(const std::string& name) {
        auto [it, isNew] = libraries_.emplace(name, nextId_);
        if (isNew) {
            ++nextId_;
            out_.Record(RecordType::BinaryLibrary);
            out_.Write<std::int32_t>(it->second);
            out_.String(name);
        }
        return it->second;
    }

    void WriteClass(const ClassObject& object) {
        const std::int32_t id = ids_.at(&object);
        // Libraries come before the record that names them: the class's own, then its members' types.
        const bool system = object.library.empty();
        const std::int32_t libraryId = system ? 0 : Library(object.library);
        for (const Member& member : object.members)
            if (member.type.binaryType == BinaryType::Class) Library(member.type.library);

        // Holds the objects of this name whose full metadata has been written. If a Point with id
        // 5 has the same layout as an earlier one with id 2, it goes out as ClassWithId with 5 and
        // 2. One with the same name but other members gets a full record and an entry of its own.
        std::vector<std::pair<const ClassObject*, std::int32_t>>& seen = metadata_[object.name];
        auto it = std::find_if(seen.begin(), seen.end(),
                               [&](const auto& s) { return SameMetadata(*s.first, object); });
        if (it != seen.end()) {
            out_.Record(RecordType::ClassWithId);
            out_.Write<std::int32_t>(id);
            out_.Write<std::int32_t>(it->second);
        } else {
            seen.emplace_back(&object, id);
            WriteClassMetadata(object, id, system, libraryId);
        }
        // The values follow in member order in both cases. Each null member gets its own
        // ObjectNull, as the reader accepts runs of nulls only in arrays.
        for (const Member& member : object.members)
            if (!WriteSlot(member.type, member.value))
                throw std::invalid_argument(object.name + "." + member.name + ": a " +
                                            member.type.ToString() + " member holds " +
                                            member.value.Describe());
    }

    // The field order is the one ReadClass expects, with the library id last. Library must already
    // have been called for the type of each Class member, because the lookup in
    // WriteAdditionalInfo throws for an unknown name.
    void WriteClassMetadata(const ClassObject& object, std::int32_t id, bool system, std::int32_t libraryId) {
        out_.Record(system ? RecordType::SystemClassWithMembersAndTypes
                           : RecordType::ClassWithMembersAndTypes);
        out_.Write<std::int32_t>(id);
        out_.String(object.name);
        out_.Write<std::int32_t>(Count(object.members.size()));
        for (const Member& member : object.members) out_.String(member.name);
        for (const Member& member : object.members)
            out_.Write(static_cast<std::uint8_t>(member.type.binaryType));
        for (const Member& member : object.members) WriteAdditionalInfo(member.type);
        if (!system) out_.Write<std::int32_t>(libraryId);
    }

    void WriteArray(const ArrayObject& array) {
        const std::int32_t id = ids_.at(&array);
        const TypeInfo& type = array.elementType;
        // Done before the array's record starts, since it may write a record itself.
        if (type.binaryType == BinaryType::Class) Library(type.library);
        // The short records have no room for a lower bound, a jagged flag or a class name.
        // Everything that needs one of these, such as an array of SystemClass elements even if it
        // starts at 0, goes out as BinaryArray.
        const bool single = array.lowerBound == 0 && !array.jagged;
        if (single && type.binaryType == BinaryType::Primitive) {
            out_.Record(RecordType::ArraySinglePrimitive);
            WriteArrayInfo(id, array);
            WritePrimitiveType(type.primitive);
        } else if (single &&
                   (type.binaryType == BinaryType::String || type.binaryType == BinaryType::Object)) {
            out_.Record(type.binaryType == BinaryType::String ? RecordType::ArraySingleString
                                                              : RecordType::ArraySingleObject);
            WriteArrayInfo(id, array);
        } else {
            const bool offset = array.lowerBound != 0;
            const BinaryArrayType shape =
                array.jagged ? (offset ? BinaryArrayType::JaggedOffset : BinaryArrayType::Jagged)
                             : (offset ? BinaryArrayType::SingleOffset : BinaryArrayType::Single);
            out_.Record(RecordType::BinaryArray);
            out_.Write<std::int32_t>(id);
            out_.Write(static_cast<std::uint8_t>(shape));
            out_.Write<std::int32_t>(1);  // rank
            out_.Write<std::int32_t>(Count(array.elements.size()));
            // Written only for the offset shapes, matching ReadArray, which takes 0 when the shape
            // has no bound.
            if (offset) out_.Write<std::int32_t>(array.lowerBound);
            out_.Write(static_cast<std::uint8_t>(type.binaryType));
            WriteAdditionalInfo(type);
        }
        WriteElements(array);
    }

    void WriteArrayInfo(std::int32_t id, const ArrayObject& array) {
        out_.Write<std::int32_t>(id);
        out_.Write<std::int32_t>(Count(array.elements.size()));
    }

    // Consecutive nulls go as one record: ObjectNull for one, a counted run for more.
    void WriteElements(const ArrayObject& array) {
        const std::vector<Value>& elements = array.elements;
        for (std::size_t i = 0; i < elements.size();) {
            // Primitive arrays hold bare values with no record types, so a null there cannot be
            // written as a record; it goes on to WriteSlot, which refuses it.
            if (array.elementType.binaryType != BinaryType::Primitive && elements[i].IsNull()) {
                std::size_t end = i;
                while (end < elements.size() && elements[end].IsNull()) ++end;
                WriteNulls(end - i);
                i = end;
                continue;
            }
            if (!WriteSlot(array.elementType, elements[i]))
                throw std::invalid_argument("element " + std::to_string(i) + " of a " +
                                            array.elementType.ToString() + " array holds " +
                                            elements[i].Describe());
            ++i;
        }
    }

    // Expects a count of at least 1. A run of 255 still fits the one-byte count and takes 2 bytes
    // in all; 256 needs the 32-bit count and takes 5.
    void WriteNulls(std::size_t count) {
        if (count == 1) {
            out_.Record(RecordType::ObjectNull);
        } else if (count < 256) {
            out_.Record(RecordType::ObjectNullMultiple256);
            out_.Write(static_cast<std::uint8_t>(count));
        } else {
            out_.Record(RecordType::ObjectNullMultiple);
            out_.Write<std::int32_t>(Count(count));
        }
    }

    void WriteAdditionalInfo(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                WritePrimitiveType(type.primitive);
                break;
            case BinaryType::SystemClass:
                out_.String(type.className);
                break;
            case BinaryType::Class:
                out_.String(type.className);
                // The library's record must have been written by now; at() throws if it was not.
                out_.Write<std::int32_t>(libraries_.at(type.library));
                break;
            default:
                break;
        }
    }

    // Refuses the same codes as ReadPrimitiveType, so an array or member type that could not be
    // read back is never written.
    void WritePrimitiveType(PrimitiveType type) {
        if (PrimitiveTypeName(type).empty())
            throw std::invalid_argument("primitive type " + std::to_string(static_cast<int>(type)) +
                                        " is invalid");
        out_.Write(static_cast<std::uint8_t>(type));
    }

    // False when the value does not fit the slot's type.
    bool WriteSlot(const TypeInfo& type, const Value& value) {
        const Primitive* primitive = value.AsPrimitive();
        if (type.binaryType == BinaryType::Primitive) {
            // The value is written without a type byte, so the reader goes by the declared type
            // alone. An Int16 in an Int32 slot would shift everything after it, hence the exact
            // match.
            if (!primitive || primitive->Type() != type.primitive) return false;
            WritePrimitive(*primitive);
            return true;
        }
        if (value.IsNull()) {
            out_.Record(RecordType::ObjectNull);
        } else if (primitive) {
            if (type.binaryType != BinaryType::Object) return false;
            // A boxed value carries its type byte, since Object says nothing about what is inside.
            out_.Record(RecordType::MemberPrimitiveTyped);
            out_.Write(static_cast<std::uint8_t>(primitive->Type()));
            WritePrimitive(*primitive);
        } else {
            WriteObject(value, true);
        }
        return true;
    }

    // An object met for the first time gets the next id; a string is written where it is first met, any
    // other object is queued and written in its turn. A slot holds a reference to any object met before.
    void WriteObject(const Value& value, bool inSlot) {
        auto [id, isNew] = Id(value.Identity());
        const StringObject* string = value.AsString();
        if (string && isNew) {
            out_.Record(RecordType::BinaryObjectString);
            out_.Write<std::int32_t>(id);
            out_.String(string->text);
            return;
        }
        // Queueing in place of writing the object here keeps the call depth constant however deep
        // the graph is, and classes and arrays never nest in the output. A cycle ends because an
        // object that already has an id is not queued again.
        if (isNew) queue_.push_back(value);
        if (inSlot) {
            out_.Record(RecordType::MemberReference);
            out_.Write<std::int32_t>(id);
        }
    }

    void WritePrimitive(const Primitive& primitive) {
        // The last handler writes the remaining numeric types at their own width. The others need
        // a form of their own: bool becomes one byte of 0 or 1, Decimal its text, TimeSpan and
        // DateTime their underlying number.
        std::visit(Overloaded{
                       [&](bool v) { out_.Write<std::uint8_t>(v ? 1 : 0); },
                       [&](char32_t v) { out_.Char(v); },
                       [&](const Decimal& v) { out_.String(v.text); },
                       [&](TimeSpan v) { out_.Write(v.ticks); },
                       [&](DateTime v) { out_.Write(v.bits); },
                       [&](auto v) { out_.Write(v); },
                   },
                   primitive.Get());
    }

    ByteSink out_;
    // Keyed by address and not by content, so two equal strings that are separate objects get
    // separate ids and stay separate when read back.
    std::unordered_map<const void*, std::int32_t> ids_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    // The pointers refer to objects of the graph being written, which must not change until Run
    // returns.
    std::unordered_map<std::string, std::vector<std::pair<const ClassObject*, std::int32_t>>> metadata_;
    std::deque<Value> queue_;
    std::int32_t nextId_ = 1;
};

}  // namespace

std::vector<std::uint8_t> WriteGraph(const Graph& graph) {
    return StreamWriter().Run(graph);
}

}  // namespace engine::nrbf
