// The grammatical cases and genders the fill-in writes values in, and the small text
// helpers every declining piece shares (UTF-8 in and out, Cyrillic and Kazakh letters).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The Russian cases, in the order the name rules give their changes.
enum class GrammaticalCase { Nominative, Genitive, Dative, Accusative, Instrumental, Prepositional };

enum class Gender { Unknown, Male, Female };

// The case a form's name stands for: "gen", "dat", "acc", "ins", "pre"; none otherwise.
std::optional<GrammaticalCase> CaseOfForm(std::string_view form);

// Lower case of a Russian or Kazakh letter (other characters as they are).
char32_t LowerLetter(char32_t c);
char32_t UpperLetter(char32_t c);
std::u32string LowerText(std::u32string_view text);

// UTF-8 of code points.
std::string EncodeUtf8(std::u32string_view text);
// Code points of UTF-8; invalid UTF-8 gives an empty text.
std::u32string Utf32Of(std::string_view utf8);

// `stem` less `remove` letters at its end, then `ending`; in capitals when the
// word was typed in capitals, so that «АХМЕТОВ» becomes «АХМЕТОВА».
std::u32string ReplaceEnding(std::u32string_view word, std::size_t remove, std::u32string_view ending);

bool EndsWith(std::u32string_view text, std::u32string_view end);

}  // namespace velmora
