#include "text_encoding.h"

#include "code_page_tables.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// The reader's table of the code page, bytes 0x80..0xFF.
const char16_t* Windows1251High()
{
    using namespace rtf::detail;
    const auto* end = kSingleByteTables + kSingleByteTableCount;
    const auto* table = std::find_if(kSingleByteTables, end,
                                     [](const SingleByteTable& t) { return t.codePage == 1251; });
    return table == end ? nullptr : table->high;
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text.
        constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

std::optional<unsigned char> EncodeWindows1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    static const char16_t* high = Windows1251High();
    if (high == nullptr || c > 0xFFFF)
        return std::nullopt;
    for (int b = 0; b < 128; ++b)
        if (high[b] == c && c != 0xFFFD)
            return static_cast<unsigned char>(0x80 + b);
    return std::nullopt;
}

}  // namespace velmora
