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

FieldKind KindOfField(std::u16string_view instruction) {
    std::size_t begin = 0;
    while (begin < instruction.size() && instruction[begin] == ' ') ++begin;
    std::size_t end = begin;
    while (end < instruction.size() && instruction[end] != ' ' && instruction[end] != '\\') ++end;
    const std::u16string_view word = instruction.substr(begin, end - begin);
    const auto is = [&](std::string_view name) { return word.size() == name.size() && StartsWithNoCase(word, name); };
    if (is("PAGE")) return FieldKind::Page;
    if (is("NUMPAGES") || is("SECTIONPAGES")) return FieldKind::PageCount;
    if (is("DATE")) return FieldKind::Date;
    return FieldKind::Other;
}

namespace {

void AppendNumber(std::u16string& out, int value, std::size_t digits) {
    std::string text = std::to_string(value);
    while (text.size() < digits) text.insert(text.begin(), '0');
    for (const char c : text) out.push_back(static_cast<char16_t>(c));
}

}  // namespace

std::u16string FormatFieldDate(std::u16string_view instruction, const std::tm& when) {
    std::u16string picture = u"dd.MM.yyyy";
    if (const std::size_t at = instruction.find(u"\\@"); at != std::u16string_view::npos) {
        std::size_t begin = at + 2;
        while (begin < instruction.size() && instruction[begin] == ' ') ++begin;
        std::size_t end = begin;
        if (begin < instruction.size() && instruction[begin] == '"') {
            end = instruction.find(u'"', ++begin);
            if (end == std::u16string_view::npos) end = instruction.size();
        } else {
            while (end < instruction.size() && instruction[end] != ' ') ++end;
        }
        if (end > begin) picture.assign(instruction.substr(begin, std::min<std::size_t>(end - begin, 64)));
    }
    std::u16string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        switch (c) {
        case 'd': AppendNumber(out, when.tm_mday, run >= 2 ? 2 : 1); break;
        case 'M': AppendNumber(out, when.tm_mon + 1, run >= 2 ? 2 : 1); break;
        case 'y':
            if (run >= 3) AppendNumber(out, when.tm_year + 1900, 4);
            else AppendNumber(out, (when.tm_year + 1900) % 100, 2);
            break;
        case 'H': AppendNumber(out, when.tm_hour, run >= 2 ? 2 : 1); break;
        case 'h': AppendNumber(out, (when.tm_hour + 11) % 12 + 1, run >= 2 ? 2 : 1); break;
        case 'm': AppendNumber(out, when.tm_min, 2); break;
        case 's': AppendNumber(out, when.tm_sec, 2); break;
        case '\'': {
            const std::size_t close = picture.find(u'\'', i + 1);
            const std::size_t stop = close == std::u16string::npos ? picture.size() : close;
            out.append(picture, i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace velmora::rtf
