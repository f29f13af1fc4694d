// The table of documents built into the program (generated from data/documents).
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::detail {

struct StoredBlock {
    std::string_view name;  // the file's stem, e.g. "T_7"
    std::string_view type;  // "FILE" (Russian), "KAZAKH" or "GUIDANCE"
    const unsigned char* begin;
    const unsigned char* end;
};

extern const StoredBlock kStoredBlocks[];
extern const std::size_t kStoredBlockCount;

}  // namespace velmora::detail
