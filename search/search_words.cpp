#include "search_words.h"

#include <xapian.h>

#include <algorithm>
#include <array>
#include <vector>

namespace velmora::search {

namespace {

bool isWordChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x52F);
}

// Lower case for the Latin and Cyrillic letters, with «ё» as «е»: the templates
// write either, and users type «е».
char16_t fold(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<char16_t>(c + 32);
    if (c == 0x401 || c == 0x451)
        return 0x435;
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    // Kazakh and the other extended Cyrillic letters come in upper/lower pairs.
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) && c % 2 == 0)
        return static_cast<char16_t>(c + 1);
    if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 1)
        return static_cast<char16_t>(c + 1);
    return c;
}

void appendUtf8(char16_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

void ForEachWord(std::u16string_view text, const std::function<void(const TextWord&)>& onWord)
{
    TextWord word{0, 0, {}};
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        word.begin = i;
        word.folded.clear();
        while (i < size && (isWordChar(text[i]) || text[i] == 0xAD)) {
            if (text[i] != 0xAD)
                appendUtf8(fold(text[i]), word.folded);
            ++i;
        }
        word.length = i - word.begin;
        onWord(word);
    }
}

std::size_t LetterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::u32string LettersOf(std::string_view utf8)
{
    std::u32string out;
    const std::u16string units = Utf16FromUtf8(utf8);
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool WithinEdits(std::u32string_view a, std::u32string_view b, int edits)
{
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > static_cast<std::size_t>(edits))
        return false;
    // Optimal string alignment distance, one row at a time; stops as soon as every
    // cell of a row exceeds the allowance. Rows live on the stack for words of
    // ordinary length.
    constexpr std::size_t kRowOnStack = 64;
    std::array<int, 3 * kRowOnStack> onStack;
    std::vector<int> onHeap;
    int* rows = onStack.data();
    if (m + 1 > kRowOnStack) {
        onHeap.resize(3 * (m + 1));
        rows = onHeap.data();
    }
    const std::size_t width = m + 1 > kRowOnStack ? m + 1 : kRowOnStack;
    int* before = rows;
    int* previous = rows + width;
    int* current = rows + 2 * width;
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        int best = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[j - 2] + 1);
            current[j] = d;
            best = std::min(best, d);
        }
        if (best > edits)
            return false;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m] <= edits;
}

struct RussianStemmer::Impl {
    Xapian::Stem stem{"russian"};
};

RussianStemmer::RussianStemmer()
    : m_impl(std::make_unique<Impl>())
{
}

RussianStemmer::~RussianStemmer() = default;

std::string RussianStemmer::Stem(const std::string& folded) const
{
    return m_impl->stem(folded);
}

}  // namespace velmora::search
