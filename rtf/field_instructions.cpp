#include "field_instructions.h"

#include "ascii_case.h"
#include "code_pages.h"

namespace velmora::rtf {

std::string HyperlinkTarget(std::u16string_view instruction) {
    std::size_t pos = 0;
    while (pos < instruction.size() && instruction[pos] == ' ') ++pos;
    instruction.remove_prefix(pos);
    if (!StartsWithNoCase(instruction, "HYPERLINK")) return {};
    instruction.remove_prefix(9);
    std::string url;
    std::string anchor;
    bool nextIsAnchor = false;
    std::size_t i = 0;
    while (i < instruction.size()) {
        const char16_t c = instruction[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        std::u16string_view argument;
        if (c == '"') {
            const std::size_t end = instruction.find(u'"', i + 1);
            argument = instruction.substr(i + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - i - 1);
            i = end == std::u16string_view::npos ? instruction.size() : end + 1;
        } else {
            std::size_t end = i;
            while (end < instruction.size() && instruction[end] != ' ') ++end;
            argument = instruction.substr(i, end - i);
            i = end;
            if (argument.size() >= 2 && argument[0] == '\\') {
                nextIsAnchor = argument[1] == 'l';
                continue;
            }
        }
        std::string text;
        for (std::size_t k = 0; k < argument.size();) AppendCodePointAsUtf8(NextCodePoint(argument, k), text);
        if (nextIsAnchor) {
            anchor = text;
            nextIsAnchor = false;
        } else if (url.empty()) {
            url = text;
        }
    }
    if (!anchor.empty()) return url + "#" + anchor;
    return url;
}

}  // namespace velmora::rtf
