// What the reader makes of a field's instruction (\fldinst): hyperlinks,
// dates and page numbers change what is shown; every other field shows its
// result as written.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace velmora::rtf {

// The target of a HYPERLINK field instruction, as UTF-8: its quoted (or first
// bare) argument, with "#name" for a \l bookmark; empty when it is no hyperlink.
std::string HyperlinkTarget(std::u16string_view instruction);

enum class FieldKind : std::uint8_t { Other, Page, PageCount, Date };

// The kind of a field by its instruction's first word (PAGE, NUMPAGES, DATE).
FieldKind KindOfField(std::u16string_view instruction);

// A DATE field's text for `when`, in the instruction's picture (\@ "dd.MM.yyyy":
// d, dd, M, MM, yy, yyyy, H, HH, h, hh, mm, ss; 'quoted' text as it is), or
// dd.MM.yyyy without one.
std::u16string FormatFieldDate(std::u16string_view instruction, const std::tm& when);

}  // namespace velmora::rtf
