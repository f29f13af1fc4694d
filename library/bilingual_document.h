// One document with the Kazakh and the Russian text side by side, as Kazakh employers
// issue bilingual orders: a two-column table without borders, Kazakh on the left.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Whether a template of that caption is issued as one bilingual document (orders and
// acts) rather than as two files.
bool IsIssuedSideBySide(std::string_view caption);

// The two documents (RTF of the house style, as make-templates writes them, filled
// or not) as one: the Russian one's header, then one table row whose left cell holds
// the Kazakh text and whose right cell the Russian. Inner tables become paragraphs
// (their cells' texts one after the other) and page and section breaks go, since a
// cell can hold neither. Throws std::invalid_argument when either is not RTF.
std::string SideBySideDocument(std::string_view kazakhRtf, std::string_view russianRtf);

}  // namespace velmora
