#include "word_forms.h"

#include "field_values.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velmora {
namespace {

bool IsConsonant(char32_t c)
{
    return std::u32string_view(U"бвгджзклмнпрстфхцчшщ").find(c) != std::u32string_view::npos;
}

bool IsHushing(char32_t c)  // after these a spelling rule writes и for ы and, unstressed, е for о
{
    return std::u32string_view(U"жшчщц").find(c) != std::u32string_view::npos;
}

bool IsVelarOrHushing(char32_t c)
{
    return std::u32string_view(U"гкхжшчщ").find(c) != std::u32string_view::npos;
}

// Adjectives and participles used as nouns: the head of «заведующий складом».
bool IsNounAdjective(std::u32string_view lower)
{
    for (std::u32string_view word : {U"заведующий", U"заведующая", U"управляющий", U"управляющая", U"рабочий",
                                     U"дежурный", U"дежурная", U"горничная", U"уполномоченный", U"вожатый",
                                     U"учащийся", U"ведущий", U"портной", U"исполняющий", U"исполняющая"})
        if (lower == word)
            return true;
    return false;
}

// An adjective in the case, agreeing with a masculine or feminine noun; none when
// the word is no adjective.
std::optional<std::u32string> DeclineAdjective(std::u32string_view word, GrammaticalCase grammaticalCase)
{
    const std::u32string lower = LowerText(word);
    const int index = static_cast<int>(grammaticalCase) - 1;  // gen dat acc ins pre
    if (lower.size() < 4)
        return std::nullopt;
    const char32_t before = lower[lower.size() - 3];
    std::array<std::u32string_view, 5> endings;
    if (EndsWith(lower, U"ый") || EndsWith(lower, U"ой"))
        endings = {U"ого", U"ому", U"ого", IsVelarOrHushing(before) ? U"им" : U"ым", U"ом"};
    else if (EndsWith(lower, U"ий") && (before == U'г' || before == U'к' || before == U'х'))
        endings = {U"ого", U"ому", U"ого", U"им", U"ом"};
    else if (EndsWith(lower, U"ий"))
        endings = {U"его", U"ему", U"его", U"им", U"ем"};
    else if (EndsWith(lower, U"ая") && IsHushing(before))
        endings = {U"ей", U"ей", U"ую", U"ей", U"ей"};
    else if (EndsWith(lower, U"ая"))
        endings = {U"ой", U"ой", U"ую", U"ой", U"ой"};
    else if (EndsWith(lower, U"яя"))
        endings = {U"ей", U"ей", U"юю", U"ей", U"ей"};
    else
        return std::nullopt;
    return ReplaceEnding(word, 2, endings[index]);
}

// A noun naming a person (animate: its accusative is its genitive when masculine).
std::optional<std::u32string> DeclineNoun(std::u32string_view word, GrammaticalCase grammaticalCase)
{
    const std::u32string lower = LowerText(word);
    const int index = static_cast<int>(grammaticalCase) - 1;
    if (lower.size() < 2)
        return std::nullopt;
    const char32_t last = lower.back(), before = lower[lower.size() - 2];
    if (last == U'ь') {
        constexpr std::array<std::u32string_view, 5> endings = {U"я", U"ю", U"я", U"ем", U"е"};
        return ReplaceEnding(word, 1, endings[index]);
    }
    if (last == U'а' || last == U'я') {
        const bool ia = last == U'я' && before == U'и';
        std::array<std::u32string_view, 5> endings;
        if (last == U'я')
            endings = {U"и", ia ? U"и" : U"е", U"ю", U"ей", ia ? U"и" : U"е"};
        else
            endings = {IsVelarOrHushing(before) ? U"и" : U"ы", U"е", U"у", IsHushing(before) ? U"ей" : U"ой", U"е"};
        return ReplaceEnding(word, 1, endings[index]);
    }
    if (!IsConsonant(last))
        return std::nullopt;
    // A fleeting е: «продавец» → «продавца»; other -ец nouns keep theirs («кузнец» → «кузнеца»).
    if (EndsWith(lower, U"вец")) {
        constexpr std::array<std::u32string_view, 5> endings = {U"ца", U"цу", U"ца", U"цом", U"це"};
        return ReplaceEnding(word, 2, endings[index]);
    }
    // -ач and -ец take a stressed -ом («врачом»); other hushing ends are unstressed.
    const bool stressedEnd = EndsWith(lower, U"ач") || EndsWith(lower, U"ец");
    const std::u32string_view instrumental = IsHushing(last) && !stressedEnd ? U"ем" : U"ом";
    const std::array<std::u32string_view, 5> endings = {U"а", U"у", U"а", instrumental, U"е"};
    return ReplaceEnding(word, 0, endings[index]);
}

std::vector<std::u32string> SplitWords(std::u32string_view text)
{
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : text) {
        if (c == U' ') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(std::move(word));
    return words;
}

// ---------------------------------------------------------------- sums in words

struct NumberWords {
    std::array<std::string_view, 20> units;  // 0..19; [1] and [2] masculine
    std::array<std::string_view, 10> tens;
    std::array<std::string_view, 10> hundreds;
};

constexpr NumberWords kRussian = {
    {"", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять", "десять", "одиннадцать",
     "двенадцать", "тринадцать", "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать",
     "девятнадцать"},
    {"", "", "двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"},
    {"", "сто", "двести", "триста", "четыреста", "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"},
};

// Russian «тысяча» is feminine: «одна тысяча», «две тысячи».
std::string RussianTriple(int value, bool feminine)
{
    std::vector<std::string_view> words;
    if (value / 100)
        words.push_back(kRussian.hundreds[value / 100]);
    const int rest = value % 100;
    if (rest >= 20) {
        words.push_back(kRussian.tens[rest / 10]);
        if (rest % 10)
            words.push_back(feminine && rest % 10 <= 2 ? (rest % 10 == 1 ? "одна" : "две") : kRussian.units[rest % 10]);
    } else if (rest > 0) {
        words.push_back(feminine && rest <= 2 ? (rest == 1 ? "одна" : "две") : kRussian.units[rest]);
    }
    std::string out;
    for (auto word : words)
        out += (out.empty() ? "" : " ") + std::string(word);
    return out;
}

std::string_view RussianPlural(long long value, std::string_view one, std::string_view few, std::string_view many)
{
    const long long lastTwo = value % 100, last = value % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

std::string RussianNumber(long long value)
{
    if (value == 0)
        return "ноль";
    struct Scale {
        long long size;
        bool feminine;
        std::string_view one, few, many;
    };
    constexpr std::array<Scale, 4> scales = {{{1'000'000'000'000, false, "триллион", "триллиона", "триллионов"},
                                              {1'000'000'000, false, "миллиард", "миллиарда", "миллиардов"},
                                              {1'000'000, false, "миллион", "миллиона", "миллионов"},
                                              {1'000, true, "тысяча", "тысячи", "тысяч"}}};
    std::string out;
    auto add = [&out](const std::string& words) {
        if (!words.empty())
            out += (out.empty() ? "" : " ") + words;
    };
    for (const Scale& scale : scales) {
        const int part = static_cast<int>(value / scale.size % 1000);
        if (part) {
            add(RussianTriple(part, scale.feminine));
            add(std::string(RussianPlural(part, scale.one, scale.few, scale.many)));
        }
    }
    add(RussianTriple(static_cast<int>(value % 1000), false));
    return out;
}

constexpr std::array<std::string_view, 10> kKazakhUnits = {"", "бір", "екі", "үш", "төрт", "бес", "алты", "жеті",
                                                           "сегіз", "тоғыз"};
constexpr std::array<std::string_view, 10> kKazakhTens = {"", "он", "жиырма", "отыз", "қырық", "елу", "алпыс",
                                                          "жетпіс", "сексен", "тоқсан"};

std::string KazakhTriple(int value)
{
    std::string out;
    auto add = [&out](std::string_view word) {
        if (!word.empty())
            out += (out.empty() ? "" : " ") + std::string(word);
    };
    if (value / 100) {
        add(kKazakhUnits[value / 100]);
        add("жүз");
    }
    add(kKazakhTens[value / 10 % 10]);
    add(kKazakhUnits[value % 10]);
    return out;
}

std::string KazakhNumber(long long value)
{
    if (value == 0)
        return "нөл";
    constexpr std::array<std::pair<long long, std::string_view>, 4> scales = {
        {{1'000'000'000'000, "триллион"}, {1'000'000'000, "миллиард"}, {1'000'000, "миллион"}, {1'000, "мың"}}};
    std::string out;
    for (const auto& [size, name] : scales)
        if (const int part = static_cast<int>(value / size % 1000))
            out += (out.empty() ? "" : " ") + KazakhTriple(part) + " " + std::string(name);
    if (const int rest = static_cast<int>(value % 1000))
        out += (out.empty() ? "" : " ") + KazakhTriple(rest);
    return out;
}

constexpr std::array<std::string_view, 12> kKazakhMonths = {"қаңтар", "ақпан", "наурыз", "сәуір", "мамыр", "маусым",
                                                            "шілде", "тамыз", "қыркүйек", "қазан", "қараша",
                                                            "желтоқсан"};

}  // namespace

DeclinedText DeclinePosition(std::string_view position, GrammaticalCase grammaticalCase)
{
    DeclinedText result{std::string(position), true, {}};
    if (grammaticalCase == GrammaticalCase::Nominative)
        return result;
    std::vector<std::u32string> words = SplitWords(Utf32Of(position));
    std::size_t i = 0;
    // The adjectives before the head agree with it; a noun-adjective is the head itself.
    bool headDone = false;
    for (; i < words.size() && !words[i].empty(); ++i) {
        const std::u32string lower = LowerText(words[i]);
        auto adjective = DeclineAdjective(words[i], grammaticalCase);
        if (!adjective)
            break;
        words[i] = *adjective;
        if (IsNounAdjective(lower)) {
            headDone = true;
            ++i;
            break;
        }
    }
    if (!headDone) {
        if (i >= words.size() || words[i].empty()) {
            result.sure = false;
            result.unsureWords = std::string(position);
            return result;
        }
        // «инженер-программист»: both halves decline.
        std::u32string head;
        std::u32string part;
        bool declined = true;
        const std::u32string word = words[i] + U'-';
        for (char32_t c : word) {
            if (c != U'-') {
                part += c;
                continue;
            }
            // «шеф-повар», «вице-президент»: the first part of these stays.
            // So do a Latin or abbreviated first part («HR-менеджер», «IT-специалист»).
            const bool latin = std::none_of(part.begin(), part.end(), [](char32_t c) { return c >= 0x400 && c <= 0x4FF; });
            const bool fixedPart = head.empty() && word.find(U'-') + 1 < word.size()
                                   && (latin || std::u32string_view(U" шеф вице экс обер штаб унтер лейб генерал контр ")
                                                    .find(U" " + LowerText(part) + U" ") != std::u32string_view::npos);
            const auto noun = fixedPart ? std::optional<std::u32string>(part) : DeclineNoun(part, grammaticalCase);
            declined = declined && noun.has_value();
            head += (head.empty() ? U"" : U"-") + noun.value_or(part);
            part.clear();
        }
        if (!declined) {
            result.sure = false;
            result.unsureWords = EncodeUtf8(words[i]);
            return result;  // as typed, every word
        }
        words[i] = head;
    }
    std::u32string out;
    for (std::size_t w = 0; w < words.size(); ++w)
        out += (w ? U" " : U"") + words[w];
    result.text = EncodeUtf8(out);
    return result;
}

std::optional<std::string> AmountInWords(std::string_view amount, DocumentLanguage language, bool withCurrency)
{
    std::string digits, cents;
    bool inCents = false;
    for (std::size_t i = 0; i < amount.size(); ++i) {
        const char c = amount[i];
        if (c >= '0' && c <= '9') {
            (inCents ? cents : digits) += c;
        } else if ((c == ',' || c == '.') && !inCents && !digits.empty()) {
            inCents = true;
        } else if (c == ' ' || c == '\'') {
            continue;
        } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < amount.size()
                   && static_cast<unsigned char>(amount[i + 1]) == 0xA0) {
            ++i;  // a no-break space between the groups
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits.size() > 15 || cents.size() > 2 || (inCents && cents.empty()))
        return std::nullopt;
    const long long value = std::stoll(digits);
    if (cents.size() == 1)
        cents += '0';
    if (cents.empty())
        cents = "00";
    if (!withCurrency)
        return language == DocumentLanguage::Kazakh ? KazakhNumber(value) : RussianNumber(value);
    if (language == DocumentLanguage::Kazakh)
        return KazakhNumber(value) + " теңге " + cents + " тиын";
    return RussianNumber(value) + " тенге " + cents + " тиын";
}

std::optional<std::string> FormatKazakhDate(std::string_view date)
{
    while (!date.empty() && date.front() == ' ')
        date.remove_prefix(1);
    while (!date.empty() && date.back() == ' ')
        date.remove_suffix(1);
    if (!FormatDocumentDate(date))  // checks the shape and the calendar
        return std::nullopt;
    const bool iso = date[4] == '-';
    const std::string day(date.substr(iso ? 8 : 0, 2)), year(date.substr(iso ? 0 : 6, 4));
    const int month = std::stoi(std::string(date.substr(iso ? 5 : 3, 2)));
    return year + " жылғы «" + day + "» " + std::string(kKazakhMonths[static_cast<std::size_t>(month - 1)]);
}

bool FieldHasForm(const FieldDefinition& field, std::string_view form)
{
    if (form.empty())
        return true;
    switch (field.kind) {
    case FieldKind::PersonName:
        if (form.ends_with("initials"))
            form.remove_suffix(8);
        return form.empty() || CaseOfForm(form).has_value();
    case FieldKind::Position:
        return CaseOfForm(form).has_value();
    case FieldKind::Amount:
        return form == "words" || form == "wordsonly";
    default:
        return false;
    }
}

DeclinedText MakeFieldForm(const FieldDefinition& field, std::string_view typed, std::string_view form,
                           DocumentLanguage language, Gender gender)
{
    std::string value = PrepareFieldValue(field, typed);
    if (value.empty())
        return {{}, true, {}};
    if (language == DocumentLanguage::Kazakh && field.kind == FieldKind::Date)
        value = FormatKazakhDate(typed).value_or(value);
    if (form.empty())
        return {value, true, {}};
    if (!FieldHasForm(field, form))
        return {value, false, value};
    if (field.kind == FieldKind::Amount)
        return {AmountInWords(value, language, form == "words").value_or(value), true, {}};
    // Kazakh texts are written to take names and positions as they are typed.
    if (language == DocumentLanguage::Kazakh)
        return {field.kind == FieldKind::PersonName && form.ends_with("initials") ? NameWithInitials(value) : value, true, {}};
    const bool initials = form.ends_with("initials");
    const auto grammaticalCase = CaseOfForm(initials ? form.substr(0, form.size() - 8) : form)
                                     .value_or(GrammaticalCase::Nominative);
    if (field.kind == FieldKind::Position)
        return DeclinePosition(value, grammaticalCase);
    DeclinedText name = DeclinePersonName(value, grammaticalCase, gender == Gender::Unknown ? GenderOfName(value) : gender);
    if (initials)
        name.text = NameWithInitials(name.text);
    return name;
}

}  // namespace velmora
