// The built-in byte-to-Unicode tables (generated into code_page_tables.cpp).
#pragma once

#include <cstddef>

namespace velmora::text::detail {

struct SingleByteTable {
    int codePage;
    const char16_t* high;  // the bytes 0x80..0xFF
};

struct DoubleByteTable {
    int codePage;
    const char16_t* high;          // single bytes 0x80..0xFF that are not lead bytes
    const char16_t* const* rows;   // indexed by lead byte - 0x80; null: not a lead byte
};

extern const SingleByteTable kSingleByteTables[];
extern const std::size_t kSingleByteTableCount;
extern const DoubleByteTable kDoubleByteTables[];
extern const std::size_t kDoubleByteTableCount;

}  // namespace velmora::text::detail
