#include "kazakh_stemmer.h"

#include "search_words.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velmora::search {

namespace {

// Endings as Kazakh grammar stacks them after the root: derivation, plural,
// possession, case; tried longest first. Both vowel harmonies and the
// voiced and voiceless forms of each are listed.
constexpr std::array kEndings{
    // case after possession and adjectives of place
    U"ымыз", U"іміз", U"ыңыз", U"іңіз", U"менен", U"дағы", U"дегі", U"тағы", U"тегі", U"нағы", U"негі",
    // genitive, ablative, locative after n, instrumental
    U"ның", U"нің", U"дың", U"дің", U"тың", U"тің", U"дан", U"ден", U"тан", U"тен", U"нан", U"нен",
    U"нда", U"нде", U"мен", U"бен", U"пен",
    // plural
    U"лар", U"лер", U"дар", U"дер", U"тар", U"тер",
    // abstract nouns, "without", agents of verbs, participles
    U"лық", U"лік", U"дық", U"дік", U"тық", U"тік", U"сыз", U"сіз", U"ушы", U"уші", U"ған", U"ген", U"қан",
    U"кен", U"атын", U"етін", U"йтын", U"йтін",
    // possession (we, you)
    U"мыз", U"міз", U"ңыз", U"ңіз",
    // dative, accusative, locative
    U"ға", U"ге", U"қа", U"ке", U"на", U"не", U"ны", U"ні", U"ды", U"ді", U"ты", U"ті", U"да", U"де",
    U"та", U"те",
    // possession (my, your, his), agents, adjectives
    U"ым", U"ім", U"ың", U"ің", U"сы", U"сі", U"шы", U"ші", U"лы", U"лі",
    // one letter: possession, dative, accusative, the verbal noun
    U"ы", U"і", U"а", U"е", U"н", U"м", U"ң", U"у",
};

// A root keeps at least this many letters, and a vowel.
constexpr std::size_t kShortestRoot = 3;
constexpr int kMostEndings = 3;

bool isVowel(char32_t c)
{
    return std::u32string_view(U"аәеиоөуұүыіэюя").find(c) != std::u32string_view::npos;
}

bool isKazakhWord(std::u32string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char32_t c) { return c >= 0x400 && c <= 0x4FF; });
}

}  // namespace

std::string KazakhStem(std::string_view folded)
{
    std::u32string word = LettersOf(folded);
    if (!isKazakhWord(word))
        return std::string(folded);
    static const std::vector<std::u32string_view> endings = [] {
        std::vector<std::u32string_view> sorted(kEndings.begin(), kEndings.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.size() > b.size(); });
        return sorted;
    }();
    for (int round = 0; round < kMostEndings; ++round) {
        bool cut = false;
        for (const std::u32string_view ending : endings) {
            if (word.size() < ending.size() + kShortestRoot + (ending.size() == 1 ? 1 : 0))
                continue;
            if (!std::u32string_view(word).ends_with(ending))
                continue;
            const std::u32string_view root = std::u32string_view(word).substr(0, word.size() - ending.size());
            if (std::none_of(root.begin(), root.end(), isVowel))
                continue;
            word.resize(root.size());
            // Before a vowel ending a root's final қ, к, п became ғ, г, б: «бұйрығы» is «бұйрық».
            if (isVowel(ending.front())) {
                char32_t& last = word.back();
                last = last == U'ғ' ? U'қ' : last == U'г' ? U'к' : last == U'б' ? U'п' : last;
            }
            cut = true;
            break;
        }
        if (!cut)
            break;
    }
    return Utf8FromUtf16(std::u16string(word.begin(), word.end()));
}

}  // namespace velmora::search
