#include "list_numbering.h"

#include <algorithm>

namespace velmora::rtf {

NumberStyle NumberStyleOfLevelCode(std::int32_t code) {
    switch (code) {
    case 1: return NumberStyle::UpperRoman;
    case 2: return NumberStyle::LowerRoman;
    case 3: return NumberStyle::UpperLetter;
    case 4: return NumberStyle::LowerLetter;
    case 22: return NumberStyle::DecimalZero;
    case 23: return NumberStyle::Bullet;
    case 255: return NumberStyle::None;
    default: return NumberStyle::Decimal;  // ordinals and the rest read as plain numbers
    }
}

namespace {

std::u16string Roman(std::int32_t value, bool upper) {
    static constexpr struct {
        std::int32_t value;
        const char* digits;
    } kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                   {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    std::u16string out;
    for (const auto& d : kDigits)
        for (; value >= d.value; value -= d.value)
            for (const char* c = d.digits; *c != 0; ++c) out.push_back(static_cast<char16_t>(upper ? *c - 'a' + 'A' : *c));
    return out;
}

}  // namespace

std::u16string FormatNumber(std::int32_t value, NumberStyle style) {
    switch (style) {
    case NumberStyle::Bullet:
    case NumberStyle::None: return {};
    case NumberStyle::UpperRoman:
    case NumberStyle::LowerRoman:
        if (value >= 1 && value < 4000) return Roman(value, style == NumberStyle::UpperRoman);
        break;
    case NumberStyle::UpperLetter:
    case NumberStyle::LowerLetter:
        if (value >= 1 && value <= 780) {
            // A to Z, then AA to ZZ and so on: the letter repeated.
            const auto letter = static_cast<char16_t>((style == NumberStyle::UpperLetter ? u'A' : u'a') + (value - 1) % 26);
            return std::u16string(static_cast<std::size_t>((value - 1) / 26 + 1), letter);
        }
        break;
    case NumberStyle::Decimal:
    case NumberStyle::DecimalZero: break;
    }
    std::u16string out;
    if (style == NumberStyle::DecimalZero && value >= 0 && value < 10) out.push_back(u'0');
    for (const char c : std::to_string(value)) out.push_back(static_cast<char16_t>(c));
    return out;
}

void ListNumbering::Clear() {
    m_pendingLevels.clear();
    m_lists.clear();
    m_overrides.clear();
    m_haveLegacy.fill(false);
    m_legacyCounters.fill(0);
}

void ListNumbering::AddLevel(const ListLevel& level) {
    if (m_pendingLevels.size() < kListLevels) m_pendingLevels.push_back(level);
}

void ListNumbering::EndList(std::int32_t listId) {
    List list;
    std::copy(m_pendingLevels.begin(), m_pendingLevels.end(), list.levels.begin());
    m_pendingLevels.clear();
    m_lists.try_emplace(listId, list);  // a repeated id keeps its first list
}

void ListNumbering::AddOverride(std::int32_t ls, std::int32_t listId) { m_overrides.try_emplace(ls, listId); }

bool ListNumbering::Next(std::int32_t ls, std::int32_t level, ListMarker& marker) {
    const auto override = m_overrides.find(ls);
    if (override == m_overrides.end()) return false;
    const auto found = m_lists.find(override->second);
    if (found == m_lists.end()) return false;
    List& list = found->second;
    const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, kListLevels - 1));
    const ListLevel& def = list.levels[at];
    list.counters[at] = list.started[at] ? list.counters[at] + 1 : def.startAt;
    list.started[at] = true;
    for (std::size_t deeper = at + 1; deeper < kListLevels; ++deeper) list.started[deeper] = false;
    marker.text.clear();
    marker.follow = def.follow;
    for (const char16_t c : def.text) {
        if (c < kListLevels) {
            const ListLevel& shown = list.levels[c];
            const std::int32_t value = list.started[c] ? list.counters[c] : shown.startAt;
            // A bullet level's number in another level's text reads as its count.
            marker.text += FormatNumber(value, shown.style == NumberStyle::Bullet ? NumberStyle::Decimal : shown.style);
        } else {
            marker.text.push_back(c);
        }
    }
    return true;
}

ListMarker ListNumbering::Next(const LegacyNumbering& n) {
    ListMarker marker;
    if (n.bullet) {
        marker.text = n.before.empty() ? std::u16string(1, u'\u2022') : n.before;
        return marker;
    }
    const auto level = static_cast<std::size_t>(std::clamp<std::int32_t>(n.level, 0, kListLevels));
    const LegacyNumbering& last = m_lastLegacy[level];
    const bool same = m_haveLegacy[level] && last.style == n.style && last.before == n.before && last.after == n.after;
    std::int32_t& counter = m_legacyCounters[level];
    counter = same ? counter + 1 : n.startAt;
    m_lastLegacy[level] = n;
    m_haveLegacy[level] = true;
    marker.text = n.before + FormatNumber(counter, n.style) + n.after;
    return marker;
}

}  // namespace velmora::rtf
