// Text conversions the fill-in needs: UTF-8 to code points, characters to Windows-1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The code points of UTF-8 text; none when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The Windows-1251 byte of a character; none when that code page has none for it.
std::optional<unsigned char> EncodeWindows1251(char32_t c);

}  // namespace velmora
