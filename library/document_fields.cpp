#include "document_fields.h"

#include "field_values.h"
#include "field_vocabulary.h"
#include "text_encoding.h"
#include "word_case.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace velmora {
namespace {

struct FieldSpan {
    std::string bookmark;
    std::size_t contentBegin;  // just after the start mark's group
    std::size_t contentEnd;    // where the end mark's group opens
    std::size_t markEnd;       // just after the end mark's group
};

[[noreturn]] void Malformed(const std::string& bookmark, const std::string& why)
{
    throw FieldError(FieldError::Cause::MalformedBookmark, bookmark, "Field " + bookmark + ": " + why);
}

// True when the brace at `at` opens a group, i.e. is not escaped by an odd run of backslashes.
bool IsGroupBrace(std::string_view rtf, std::size_t at)
{
    std::size_t slashes = 0;
    while (at > slashes && rtf[at - slashes - 1] == '\\')
        ++slashes;
    return slashes % 2 == 0;
}

// The bookmark marks of the given kind ("bkmkstart"/"bkmkend"): name and the
// offsets of the mark's opening and closing brace.
struct Mark {
    bool start;
    std::string name;
    std::size_t open;
    std::size_t close;
};

std::vector<Mark> FindMarks(std::string_view rtf)
{
    std::vector<Mark> marks;
    constexpr std::string_view prefix = "{\\*\\bkmk";
    for (auto at = rtf.find(prefix); at != std::string_view::npos; at = rtf.find(prefix, at + 1)) {
        if (!IsGroupBrace(rtf, at))
            continue;
        std::size_t word = at + prefix.size();
        bool start;
        if (rtf.compare(word, 5, "start") == 0)
            start = true, word += 5;
        else if (rtf.compare(word, 3, "end") == 0)
            start = false, word += 3;
        else
            continue;  // \bkmkcolf and the like
        if (word < rtf.size() && rtf[word] != ' ' && rtf[word] != '}')
            continue;  // a longer control word
        const auto close = rtf.find('}', word);
        if (close == std::string_view::npos)
            Malformed(std::string(rtf.substr(word, 32)), "the bookmark mark is not closed");
        std::string name(rtf.substr(word, close - word));
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
                   name.end());
        marks.push_back({start, std::move(name), at, close});
    }
    return marks;
}

// What lies between a field's marks must be text of one paragraph, balanced in its groups,
// so that replacing it can neither merge paragraphs nor unbalance the document.
void CheckContent(std::string_view content, const std::string& bookmark)
{
    int depth = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\\') {
            std::size_t j = i + 1;
            while (j < content.size() && std::isalpha(static_cast<unsigned char>(content[j])))
                ++j;
            const auto word = content.substr(i + 1, j - i - 1);
            if (word == "par" || word == "cell" || word == "row" || word == "sect" || word == "page"
                || word == "nestcell" || word == "trowd")
                Malformed(bookmark, "the field spans more than one paragraph");
            i = j > i + 1 ? j - 1 : i + 1;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                Malformed(bookmark, "the field's marks stand in different groups");
        }
    }
    if (depth != 0)
        Malformed(bookmark, "the field's marks stand in different groups");
}

std::vector<FieldSpan> FindFields(std::string_view rtf)
{
    std::vector<FieldSpan> fields;
    std::vector<const Mark*> open;
    const auto marks = FindMarks(rtf);
    std::vector<std::string> seen;
    for (const Mark& mark : marks) {
        if (mark.name.empty())
            Malformed(mark.name, "a bookmark has no name");
        if (mark.start) {
            if (std::find(seen.begin(), seen.end(), mark.name) != seen.end())
                Malformed(mark.name, "the bookmark name is used twice");
            seen.push_back(mark.name);
            open.push_back(&mark);
            continue;
        }
        const auto begin = std::find_if(open.begin(), open.end(), [&](const Mark* m) { return m->name == mark.name; });
        if (begin == open.end())
            Malformed(mark.name, "the bookmark ends without a start");
        if (begin + 1 != open.end())
            Malformed(mark.name, "the bookmark overlaps " + open.back()->name);
        FieldSpan span{mark.name, (*begin)->close + 1, mark.open, mark.close + 1};
        CheckContent(rtf.substr(span.contentBegin, span.contentEnd - span.contentBegin), mark.name);
        fields.push_back(std::move(span));
        open.pop_back();
    }
    if (!open.empty())
        Malformed(open.front()->name, "the bookmark has no end");
    return fields;
}

// Nearest Russian letter for the Kazakh letters outside Windows-1251, for readers without Unicode.
char32_t Fallback(char32_t c)
{
    switch (c) {
    case U'ә': return U'а';
    case U'Ә': return U'А';
    case U'ғ': return U'г';
    case U'Ғ': return U'Г';
    case U'қ': return U'к';
    case U'Қ': return U'К';
    case U'ң': return U'н';
    case U'Ң': return U'Н';
    case U'ө': return U'о';
    case U'Ө': return U'О';
    case U'ұ': case U'ү': return U'у';
    case U'Ұ': case U'Ү': return U'У';
    case U'һ': return U'х';
    case U'Һ': return U'Х';
    default: return U'?';
    }
}

void AppendHex(unsigned char byte, std::string& out)
{
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\'%02x", byte);
    out += hex;
}

// Where the hint after a field ends: " {\fs20 (…)}" right after its end mark, holding
// no other field; `at` itself when there is none.
std::size_t HintEnd(std::string_view rtf, std::size_t at)
{
    std::size_t i = at;
    if (i < rtf.size() && rtf[i] == ' ')
        ++i;
    constexpr std::string_view open = "{\\fs20 (";
    if (rtf.compare(i, open.size(), open) != 0)
        return at;
    int depth = 0;
    for (std::size_t j = i; j < rtf.size(); ++j) {
        if (rtf[j] == '\\') {
            ++j;
            continue;
        }
        if (rtf[j] == '{')
            ++depth;
        else if (rtf[j] == '}' && --depth == 0) {
            const auto hint = rtf.substr(i, j + 1 - i);
            return hint.find("\\bkmk") == std::string_view::npos && hint.find("\\par") == std::string_view::npos
                       ? j + 1
                       : at;
        }
    }
    return at;
}

// The text of the RTF from `at` to the end of its paragraph (or the next field), for
// a reader of the form: code-page letters and \uN decoded, control words left out.
std::string TextAfter(std::string_view rtf, std::size_t at)
{
    std::u32string text;
    int skip = 0;  // fallback characters of \uN still to pass over
    for (std::size_t i = at; i < rtf.size() && text.size() < 80; ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (skip > 0)
                --skip;
            else
                text += static_cast<unsigned char>(c);
            continue;
        }
        if (i + 1 >= rtf.size())
            break;
        const char next = rtf[i + 1];
        if (next == '\'') {
            const auto hex = rtf.substr(i + 2, 2);
            i += 3;
            if (skip > 0) {
                --skip;
                continue;
            }
            unsigned value = 0;
            for (char h : hex)
                value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
            const std::string letter = Windows1251ToUtf8(std::string(1, static_cast<char>(value)));
            text += DecodeUtf8(letter).value_or(U"?");
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            if (next == '~')
                text += U' ';
            else if (next == '\\' || next == '{' || next == '}')
                text += static_cast<char32_t>(next);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const auto word = rtf.substr(i + 1, j - i - 1);
        std::size_t k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k]))))
            ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const auto number = rtf.substr(j, k - j);
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        if (word == "par" || word == "cell" || word == "row" || word == "line" || word == "bkmkstart"
            || word == "sect" || word == "page")
            break;
        if (word == "u" && !number.empty()) {
            const int code = std::stoi(std::string(number));
            text += static_cast<char32_t>(code < 0 ? code + 0x10000 : code);
            skip = 1;
        } else if (word == "tab") {
            text += U' ';
        }
        i = k - 1;
    }
    const std::string out = EncodeUtf8(text);
    const auto first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace

std::vector<FieldUse> DocumentFieldUses(std::string_view rtf)
{
    auto fields = FindFields(rtf);
    std::sort(fields.begin(), fields.end(),
              [](const FieldSpan& a, const FieldSpan& b) { return a.contentBegin < b.contentBegin; });
    std::vector<FieldUse> uses;
    for (const FieldSpan& span : fields)
        uses.push_back({span.bookmark, std::string(FieldNameOfBookmark(span.bookmark)),
                        std::string(FieldFormOfBookmark(span.bookmark)), TextAfter(rtf, span.markEnd)});
    return uses;
}

std::string RtfEscapeValue(std::string_view utf8)
{
    const auto text = DecodeUtf8(utf8);
    if (!text)
        throw FieldError(FieldError::Cause::InvalidText, {}, "A field value is not UTF-8 text");
    std::string out;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char32_t c = (*text)[i];
        if (c == '\r') {
            if (i + 1 < text->size() && (*text)[i + 1] == '\n')
                continue;
            out += "\\line ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            continue;  // other control characters have no place in a document's text
        } else if (const auto byte = EncodeWindows1251(c)) {
            AppendHex(*byte, out);
        } else {
            // \uc1 in a group of its own: one fallback byte whatever the document's \uc says.
            const char32_t shown = c > 0xFFFF ? 0xFFFD : c;
            out += "{\\uc1\\u" + std::to_string(shown < 0x8000 ? int(shown) : int(shown) - 0x10000);
            const auto fallback = EncodeWindows1251(Fallback(c));
            AppendHex(fallback.value_or('?'), out);
            out += '}';
        }
    }
    return out;
}

std::vector<std::string> DocumentFieldNames(std::string_view rtf)
{
    // Fields are found as they end; list them as they first appear.
    std::vector<std::pair<std::size_t, std::string>> ordered;
    for (const FieldSpan& span : FindFields(rtf))
        ordered.emplace_back(span.contentBegin, std::string(FieldNameOfBookmark(span.bookmark)));
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> names;
    for (auto& [offset, name] : ordered)
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    return names;
}

std::string FillDocument(std::string_view rtf, const FieldValues& values)
{
    auto fields = FindFields(rtf);
    std::sort(fields.begin(), fields.end(),
              [](const FieldSpan& a, const FieldSpan& b) { return a.contentBegin < b.contentBegin; });
    std::string out;
    out.reserve(rtf.size() + 1024);
    std::size_t copied = 0;
    for (const FieldSpan& span : fields) {
        const std::string_view field = FieldNameOfBookmark(span.bookmark);
        const std::string_view form = FieldFormOfBookmark(span.bookmark);
        auto value = values.find(span.bookmark);
        if (value == values.end() && !form.empty())
            value = values.find(std::string(field) + "@" + std::string(form));
        if (value == values.end())
            value = values.find(field);
        // A field inside one already replaced went with it.
        if (value == values.end() || value->second.empty() || span.contentBegin < copied)
            continue;
        out.append(rtf.substr(copied, span.contentBegin - copied));
        out += RtfEscapeValue(value->second);
        // The end mark stays, so that the filled document keeps its fields; its hint goes.
        out.append(rtf.substr(span.contentEnd, span.markEnd - span.contentEnd));
        copied = HintEnd(rtf, span.markEnd);
    }
    out.append(rtf.substr(copied));
    return out;
}

}  // namespace velmora
