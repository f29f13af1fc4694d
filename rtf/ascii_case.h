// Comparing UTF-16 text with ASCII words regardless of case.
#pragma once

#include <string_view>

namespace velmora::rtf {

// Whether `text` starts with `prefix`, an upper-case ASCII word, in any case.
inline bool StartsWithNoCase(std::u16string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char16_t>(c - 'a' + 'A');
        if (c != static_cast<unsigned char>(prefix[i])) return false;
    }
    return true;
}

}  // namespace velmora::rtf
