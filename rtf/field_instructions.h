// What the reader makes of a field's instruction (\fldinst): only hyperlinks
// change what is shown; every other field shows its result as written.
#pragma once

#include <string>
#include <string_view>

namespace velmora::rtf {

// The target of a HYPERLINK field instruction, as UTF-8: its quoted (or first
// bare) argument, with "#name" for a \l bookmark; empty when it is no hyperlink.
std::string HyperlinkTarget(std::u16string_view instruction);

}  // namespace velmora::rtf
