// The reader's bounds: how deep groups and tables go and how long a length
// may be, so that no input costs more than a small multiple of its size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace velmora::rtf {

constexpr std::size_t kMaxGroupDepth = 10000;  // deeper groups share their parent's state
// Tables in tables: Qt lays each level out about twice per level above it, so sixteen
// levels of a few hundred bytes took seconds; documents nest three or four at most.
constexpr std::size_t kMaxTableDepth = 8;
constexpr std::int32_t kMaxLength = 31680;     // twips: 22 inches
constexpr std::int32_t kMaxPadding = 1440;     // twips: an inch of space inside a cell is plenty
constexpr std::size_t kMaxRowCells = 1000;     // \cellx beyond these are ignored
constexpr std::size_t kMaxFieldInstruction = 4096;

inline std::int32_t ClampLength(std::int32_t value) { return std::clamp(value, -kMaxLength, kMaxLength); }
inline std::int32_t ClampPositive(std::int32_t value) { return std::clamp(value, 0, kMaxLength); }

}  // namespace velmora::rtf
