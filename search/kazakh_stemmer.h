// A light stemmer for Kazakh, which Snowball lacks: it takes the endings of
// declension, possession, plural and the commonest derivations off a folded word,
// so that «шарты», «шартын» and «шарттың» meet in «шарт».
#pragma once

#include <string>
#include <string_view>

namespace velmora::search {

// The stem of a folded (lower-case) UTF-8 Kazakh word; a word it does not know
// comes back as it is.
std::string KazakhStem(std::string_view folded);

}  // namespace velmora::search
