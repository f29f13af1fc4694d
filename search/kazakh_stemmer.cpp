#include "kazakh_stemmer.h"

#include "search_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace velmora::search {

namespace {

// What must stand before an ending for it to be one: Kazakh picks each ending's
// form by the sound before it («шарт-тар» but «шарт-ы», «кесте-сі»), which keeps
// the root's own letters from being taken for an ending.
enum class Before : std::uint8_t {
    Any,
    Vowel,         // any vowel
    FullVowel,     // a vowel other than ы, і (roots seldom end in those)
    Consonant,
    Voiceless,     // к қ п с т ш ф х ц ч щ
    NotVoiceless,  // a vowel or a voiced consonant
    VowelOrNasal,  // a vowel or м н ң
    Possessive,    // ы і (the possessive ending before a case)
    Nasal,         // м ң (my, your, before the dative а, е)
};

struct Ending {
    std::u32string_view text;
    Before before;
};

// Endings as Kazakh grammar stacks them after the root: derivation, plural,
// possession, case; tried longest first.
constexpr std::array kEndings{
    // possession (our, your) and case after it, adjectives of place
    Ending{U"ымыз", Before::Consonant}, Ending{U"іміз", Before::Consonant}, Ending{U"ыңыз", Before::Consonant},
    Ending{U"іңіз", Before::Consonant}, Ending{U"менен", Before::Any}, Ending{U"дағы", Before::NotVoiceless},
    Ending{U"дегі", Before::NotVoiceless}, Ending{U"тағы", Before::Voiceless}, Ending{U"тегі", Before::Voiceless},
    Ending{U"ндағы", Before::Possessive}, Ending{U"ндегі", Before::Possessive},
    // genitive, ablative, locative after possession, instrumental
    Ending{U"ның", Before::Vowel}, Ending{U"нің", Before::Vowel}, Ending{U"дың", Before::NotVoiceless},
    Ending{U"дің", Before::NotVoiceless}, Ending{U"тың", Before::Voiceless}, Ending{U"тің", Before::Voiceless},
    Ending{U"дан", Before::NotVoiceless}, Ending{U"ден", Before::NotVoiceless}, Ending{U"тан", Before::Voiceless},
    Ending{U"тен", Before::Voiceless}, Ending{U"нан", Before::VowelOrNasal}, Ending{U"нен", Before::VowelOrNasal},
    Ending{U"нда", Before::Possessive}, Ending{U"нде", Before::Possessive}, Ending{U"мен", Before::NotVoiceless},
    Ending{U"бен", Before::NotVoiceless}, Ending{U"пен", Before::Voiceless},
    // plural
    Ending{U"лар", Before::NotVoiceless}, Ending{U"лер", Before::NotVoiceless}, Ending{U"дар", Before::NotVoiceless},
    Ending{U"дер", Before::NotVoiceless}, Ending{U"тар", Before::Voiceless}, Ending{U"тер", Before::Voiceless},
    // abstract nouns, "without", agents of verbs, participles
    Ending{U"лық", Before::NotVoiceless}, Ending{U"лік", Before::NotVoiceless}, Ending{U"дық", Before::NotVoiceless},
    Ending{U"дік", Before::NotVoiceless}, Ending{U"тық", Before::Voiceless}, Ending{U"тік", Before::Voiceless},
    Ending{U"сыз", Before::Any}, Ending{U"сіз", Before::Any}, Ending{U"ушы", Before::Any}, Ending{U"уші", Before::Any},
    Ending{U"ған", Before::NotVoiceless}, Ending{U"ген", Before::NotVoiceless}, Ending{U"қан", Before::Voiceless},
    Ending{U"кен", Before::Voiceless}, Ending{U"атын", Before::Consonant}, Ending{U"етін", Before::Consonant},
    Ending{U"йтын", Before::Vowel}, Ending{U"йтін", Before::Vowel},
    // possession (we, you)
    Ending{U"мыз", Before::Vowel}, Ending{U"міз", Before::Vowel}, Ending{U"ңыз", Before::Vowel},
    Ending{U"ңіз", Before::Vowel},
    // dative, accusative, locative
    Ending{U"ға", Before::NotVoiceless}, Ending{U"ге", Before::NotVoiceless}, Ending{U"қа", Before::Voiceless},
    Ending{U"ке", Before::Voiceless}, Ending{U"на", Before::Possessive}, Ending{U"не", Before::Possessive},
    Ending{U"ны", Before::FullVowel}, Ending{U"ні", Before::FullVowel}, Ending{U"ды", Before::NotVoiceless},
    Ending{U"ді", Before::NotVoiceless}, Ending{U"ты", Before::Voiceless}, Ending{U"ті", Before::Voiceless},
    Ending{U"да", Before::NotVoiceless}, Ending{U"де", Before::NotVoiceless}, Ending{U"та", Before::Voiceless},
    Ending{U"те", Before::Voiceless},
    // possession (my, your, his), agents of nouns
    Ending{U"ым", Before::Consonant}, Ending{U"ім", Before::Consonant}, Ending{U"ың", Before::Consonant},
    Ending{U"ің", Before::Consonant}, Ending{U"сы", Before::FullVowel}, Ending{U"сі", Before::FullVowel},
    Ending{U"шы", Before::Any}, Ending{U"ші", Before::Any},
    // one letter: possession, dative, accusative, the verbal noun
    Ending{U"ы", Before::Consonant}, Ending{U"і", Before::Consonant}, Ending{U"а", Before::Nasal},
    Ending{U"е", Before::Nasal}, Ending{U"н", Before::Possessive}, Ending{U"м", Before::FullVowel},
    Ending{U"ң", Before::FullVowel}, Ending{U"у", Before::Any},
};

// A root keeps at least this many letters, and a vowel.
constexpr std::size_t kShortestRoot = 3;
constexpr int kMostEndings = 3;

bool isVowel(char32_t c)
{
    return std::u32string_view(U"аәеиоөуұүыіэюя").find(c) != std::u32string_view::npos;
}

bool fits(Before before, char32_t c)
{
    const bool vowel = isVowel(c);
    const bool voiceless = std::u32string_view(U"кқпстшфхцчщ").find(c) != std::u32string_view::npos;
    switch (before) {
    case Before::Any:
        return true;
    case Before::Vowel:
        return vowel;
    case Before::FullVowel:
        return vowel && c != U'ы' && c != U'і';
    case Before::Consonant:
        return !vowel;
    case Before::Voiceless:
        return voiceless;
    case Before::NotVoiceless:
        return !voiceless;
    case Before::VowelOrNasal:
        return vowel || c == U'м' || c == U'н' || c == U'ң';
    case Before::Possessive:
        return c == U'ы' || c == U'і';
    case Before::Nasal:
        return c == U'м' || c == U'ң';
    }
    return false;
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
    static const std::vector<Ending> endings = [] {
        std::vector<Ending> sorted(kEndings.begin(), kEndings.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Ending& a, const Ending& b) { return a.text.size() > b.text.size(); });
        return sorted;
    }();
    for (int round = 0; round < kMostEndings; ++round) {
        bool cut = false;
        for (const auto& [ending, before] : endings) {
            if (word.size() < ending.size() + kShortestRoot + (ending.size() == 1 ? 1 : 0))
                continue;
            if (!std::u32string_view(word).ends_with(ending))
                continue;
            const std::u32string_view root = std::u32string_view(word).substr(0, word.size() - ending.size());
            if (std::none_of(root.begin(), root.end(), isVowel) || !fits(before, root.back()))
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
