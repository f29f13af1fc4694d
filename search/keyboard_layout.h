// Text typed with the wrong keyboard layout on: the same keys read in the other
// layout (Russian ЙЦУКЕН and English QWERTY), so «jngecr» is «отпуск».
#pragma once

#include <string>
#include <string_view>

namespace velmora::search {

// `text` as if its Latin letters and the keys beside them had been typed in the
// Russian layout; none when it holds no Latin letter.
std::u16string LatinKeysAsCyrillic(std::u16string_view text);

// `text` as if its Russian letters had been typed in the English layout; none
// when it holds no Russian letter.
std::u16string CyrillicKeysAsLatin(std::u16string_view text);

}  // namespace velmora::search
