// velmora-fill --find QUERY…: the templates for a query, best first, one per line
// as "position<TAB>caption", ranked as the window ranks them.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace velmora::search {

// Prints the templates found for the words of `query` (UTF-8) to `out`, and the
// search's note, if any, to `notes`. Returns 0 when something matched, else 1.
int RunFindCommand(std::span<const std::string> query, std::ostream& out, std::ostream& notes);

}  // namespace velmora::search
