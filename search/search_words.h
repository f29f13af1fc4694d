// Words as the template search sees them: letters and digits in lower case with
// «ё» read as «е», each with its Russian stem.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sb_stemmer;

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

// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

// The number of letters (code points) of UTF-8 text.
std::size_t LetterCount(std::string_view utf8);

// Snowball's Russian stemmer over folded UTF-8 words. Not shareable between threads.
class RussianStemmer {
public:
    // Throws std::runtime_error when the stemmer library lacks Russian.
    RussianStemmer();
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer&) = delete;
    RussianStemmer& operator=(const RussianStemmer&) = delete;

    std::string Stem(std::string_view folded);

private:
    sb_stemmer* m_stemmer;
};

}  // namespace velmora::search
