/*
 * Builds a byte stream through chained calls: each writes to the one sink and returns the same
 * builder, so call order is byte order. The named records write their type through Record and then
 * add their fields with the primitive writers. Nothing checks that fields fit their record, so a
 * test can leave a record open and write the rest by hand.
 */
#include "tests/engine/nrbf/StreamBuilder.h"

using engine::nrbf::BinaryType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordType;

// Only the root id varies; the header id stays -1 and the format version 1.0.
StreamBuilder& StreamBuilder::Header(std::int32_t rootId) {
    return Record(RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
}

StreamBuilder& StreamBuilder::Library(std::int32_t id, std::string_view name) {
    return Record(RecordType::BinaryLibrary).Int32(id).Text(name);
}

StreamBuilder& StreamBuilder::String(std::int32_t id, std::string_view text) {
    return Record(RecordType::BinaryObjectString).Int32(id).Text(text);
}

StreamBuilder& StreamBuilder::Ref(std::int32_t id) {
    return Record(RecordType::MemberReference).Int32(id);
}

StreamBuilder& StreamBuilder::Null() {
    return Record(RecordType::ObjectNull);
}

StreamBuilder& StreamBuilder::End() {
    return Record(RecordType::MessageEnd);
}

StreamBuilder& StreamBuilder::Record(RecordType type) {
    sink_.Record(type);
    return *this;
}

StreamBuilder& StreamBuilder::Type(BinaryType type) {
    return Byte(static_cast<std::uint8_t>(type));
}

StreamBuilder& StreamBuilder::Type(PrimitiveType type) {
    return Byte(static_cast<std::uint8_t>(type));
}

StreamBuilder& StreamBuilder::Byte(std::uint8_t value) {
    sink_.Write(value);
    return *this;
}

StreamBuilder& StreamBuilder::Int32(std::int32_t value) {
    sink_.Write(value);
    return *this;
}

StreamBuilder& StreamBuilder::Text(std::string_view text) {
    sink_.String(text);
    return *this;
}

// Adds no length prefix, unlike Text.
StreamBuilder& StreamBuilder::Raw(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t byte : bytes) sink_.Write(byte);
    return *this;
}
