// The numbers and bullets of list paragraphs, for files that leave them to the
// reader: from the list table (\listtable, \listoverridetable, \ls, \ilvl) and
// from the older paragraph numbering (\pn).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::rtf {

// DecimalZero: two digits at least, «01» (\levelnfc22).
enum class NumberStyle : std::uint8_t { Decimal, DecimalZero, UpperRoman, LowerRoman, UpperLetter, LowerLetter, Bullet, None };

// The number style of a list level's \levelnfc or \pn word's code.
NumberStyle NumberStyleOfLevelCode(std::int32_t code);

// `value` written in `style` ("4", "IV", "iv", "D", "d"; letters go on as
// "AA" after "Z"); empty for bullets and none.
std::u16string FormatNumber(std::int32_t value, NumberStyle style);

constexpr std::size_t kListLevels = 9;

struct ListLevel {
    NumberStyle style = NumberStyle::Decimal;
    std::int32_t startAt = 1;
    // The level's text: characters below kListLevels stand for the number of
    // that level.
    std::u16string text;
    std::uint8_t follow = 0;  // after the marker: 0 a tab, 1 a space, 2 nothing
};

// A list paragraph's marker: its text and what follows it.
struct ListMarker {
    std::u16string text;
    std::uint8_t follow = 0;
};

// The older numbering of one paragraph (\pn).
struct LegacyNumbering {
    bool bullet = false;        // \pnlvlblt
    std::int32_t level = 0;     // 0 body (\pnlvlbody), 1..9 outline levels
    NumberStyle style = NumberStyle::Decimal;
    std::int32_t startAt = 1;
    std::u16string before;      // \pntxtb
    std::u16string after;       // \pntxta
};

class ListNumbering {
public:
    void Clear();
    // A list of the list table begins: its levels follow.
    void BeginList() { m_pendingLevels.clear(); }

    // The list table: levels are added to the list being read, which is kept
    // under its \listid when it ends.
    void AddLevel(const ListLevel& level);
    void EndList(std::int32_t listId);
    // \ls numbers name lists through the override table.
    void AddOverride(std::int32_t ls, std::int32_t listId);

    // The marker of the next paragraph of list `ls` at `level`, counting it;
    // false when `ls` names no list. Deeper levels start again after it.
    bool Next(std::int32_t ls, std::int32_t level, ListMarker& marker);
    // The same for a paragraph numbered the older way: consecutive paragraphs
    // of the same numbering count on.
    ListMarker Next(const LegacyNumbering& numbering);

private:
    struct List {
        std::array<ListLevel, kListLevels> levels{};
        std::array<std::int32_t, kListLevels> counters{};
        std::array<bool, kListLevels> started{};
    };
    std::vector<ListLevel> m_pendingLevels;
    std::unordered_map<std::int32_t, List> m_lists;            // by \listid
    std::unordered_map<std::int32_t, std::int32_t> m_overrides;  // \ls to \listid
    // Per older numbering level: the last paragraph's numbering and count.
    std::array<LegacyNumbering, kListLevels + 1> m_lastLegacy{};
    std::array<std::int32_t, kListLevels + 1> m_legacyCounters{};
    std::array<bool, kListLevels + 1> m_haveLegacy{};
};

}  // namespace velmora::rtf
