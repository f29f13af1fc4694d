#include "document_fields.h"

#include "field_values.h"
#include "field_vocabulary.h"
#include "text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace velmora {
namespace {

struct FieldSpan {
    std::string bookmark;
    std::size_t contentBegin;  // just after the start mark's group
    std::size_t contentEnd;    // where the end mark's group opens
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
        FieldSpan span{mark.name, (*begin)->close + 1, mark.open};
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

}  // namespace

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
        const auto value = values.find(FieldNameOfBookmark(span.bookmark));
        // A field inside one already replaced went with it.
        if (value == values.end() || value->second.empty() || span.contentBegin < copied)
            continue;
        out.append(rtf.substr(copied, span.contentBegin - copied));
        out += RtfEscapeValue(value->second);
        copied = span.contentEnd;
    }
    out.append(rtf.substr(copied));
    return out;
}

}  // namespace velmora
