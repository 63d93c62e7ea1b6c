// Hand-built streams for reader tests: each call appends one field or one common record, so a test reads
// like the stream's layout.
#pragma once

#include "engine/nrbf/ByteSink.h"
#include "engine/nrbf/FormatTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class StreamBuilder {
  public:
    StreamBuilder& Header(std::int32_t rootId = 1);
    StreamBuilder& Library(std::int32_t id, std::string_view name);
    StreamBuilder& String(std::int32_t id, std::string_view text);  // BinaryObjectString
    StreamBuilder& Ref(std::int32_t id);                            // MemberReference
    StreamBuilder& Null();                                          // ObjectNull
    StreamBuilder& End();                                           // MessageEnd

    StreamBuilder& Record(engine::nrbf::RecordType type);
    StreamBuilder& Type(engine::nrbf::BinaryType type);
    StreamBuilder& Type(engine::nrbf::PrimitiveType type);
    StreamBuilder& Byte(std::uint8_t value);
    StreamBuilder& Int32(std::int32_t value);
    StreamBuilder& Text(std::string_view text);  // length-prefixed
    StreamBuilder& Raw(const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> Bytes() const { return sink_.Bytes(); }

  private:
    engine::nrbf::ByteSink sink_;
};
