// Words too common to tell templates apart («по», «на», «и», «туралы», «және»):
// the search neither indexes nor marks them, and a query's stop words count as nothing.
#pragma once

#include <string_view>

namespace velmora::search {

// Whether the folded word is a Russian or Kazakh stop word.
bool IsStopWord(std::string_view folded);

}  // namespace velmora::search
