#include "stop_words.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace velmora::search {

namespace {

// Prepositions, conjunctions, particles and pronouns, and the words people put
// around a request («как», «нужно», «хочу», «оформить»); Kazakh postpositions and
// conjunctions.
constexpr std::string_view kStopWords[]{
        "а", "без", "бен", "бол", "бойынша", "бы", "бұл", "в", "вам", "вас", "во", "вы", "где", "да", "для",
        "де", "до", "его", "ее", "ей", "ему", "если", "есть", "же", "және", "за", "и", "из", "или", "им",
        "их", "к", "как", "какая", "какие", "какой", "когда", "ко", "кто", "ли", "мен", "меня", "мне",
        "мой", "мы", "на", "над", "надо", "не", "немесе", "нет", "ни", "но", "нужен", "нужна", "нужно",
        "о", "об", "обо", "он", "она", "они", "оно", "от", "пен", "по", "под", "при", "про", "с", "со",
        "та", "так", "также", "те", "то", "тоже", "туралы", "у", "үшін", "хочу", "чем", "что", "чтобы",
        "эти", "это", "этот", "я", "қалай", "қандай", "сол", "осы", "ол", "ма", "ме",
    // verbs of a request: what to do with a document, not which one
    "оформить", "оформления", "оформление", "сделать", "составить", "написать", "заполнить", "подготовить",
    "создать", "найти", "скачать", "распечатать",
};

constexpr std::size_t kLongestStopWord = [] {
    std::size_t longest = 0;
    for (const std::string_view word : kStopWords)
        longest = std::max(longest, word.size());
    return longest;
}();

}  // namespace

bool IsStopWord(std::string_view folded)
{
    static const std::unordered_set<std::string_view> words(std::begin(kStopWords), std::end(kStopWords));
    // Stop words are short: most words of a text are rejected on their length alone.
    return folded.size() <= kLongestStopWord && words.contains(folded);
}

}  // namespace velmora::search
