// Words as the template search sees them: letters and digits in lower case with
// «ё» read as «е»; their Russian stems, and how far apart two words are.
#pragma once

#include "text_encoding.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::search {

// One word of a text: where it stands (in UTF-16 units) and its folded form as UTF-8.
struct TextWord {
    std::size_t begin;
    std::size_t length;
    std::string folded;
};

// Calls `onWord` for every word of `text`, in order. Soft hyphens inside a word
// are left out of its folded form; every other non-letter separates words.
void ForEachWord(std::u16string_view text, const std::function<void(const TextWord&)>& onWord);

// UTF-8 to UTF-16 (invalid bytes become U+FFFD) and back: the text unit's.
using velmora::Utf16FromUtf8;
using velmora::Utf8FromUtf16;

// The number of letters (code points) of UTF-8 text.
std::size_t LetterCount(std::string_view utf8);

// UTF-8 to code points, for comparing words letter by letter.
std::u32string LettersOf(std::string_view utf8);

// True when `a` becomes `b` by at most `edits` insertions, deletions, substitutions
// or swaps of two neighbouring letters.
bool WithinEdits(std::u32string_view a, std::u32string_view b, int edits);

// Snowball's Russian stemmer (Xapian's) over folded UTF-8 words. Not shareable between threads.
class RussianStemmer {
public:
    RussianStemmer();
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer&) = delete;
    RussianStemmer& operator=(const RussianStemmer&) = delete;

    std::string Stem(const std::string& folded) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace velmora::search
