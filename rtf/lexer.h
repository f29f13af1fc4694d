// Splits RTF bytes into tokens. Tokens are views into the input; the lexer
// never allocates and never reads past the end of its span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::rtf {

enum class TokenKind : std::uint8_t {
    End,
    GroupOpen,
    GroupClose,
    ControlWord,    // \letters with an optional parameter
    ControlSymbol,  // \ and one other character; a line end after \ is '\n'
    HexByte,        // \'hh
    Text,           // a run of bytes up to the next {, } or backslash
};

// A control word has at most this many letters; a longer one is read whole and
// is unknown by definition.
constexpr std::size_t kMaxControlWordLength = 32;

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;        // ControlWord: its letters; Text: the bytes; ControlSymbol: one char
    std::int32_t parameter = 0;   // saturated to the 32-bit range
    bool hasParameter = false;
    bool overlong = false;        // ControlWord: more than kMaxControlWordLength letters
    std::int16_t hexValue = -1;   // HexByte: 0..255; -1 when the escape held no hex digit
    std::size_t offset = 0;       // where the token starts in the input
};

// The first position at or after `from` holding '{', '}' or '\\' (or `size`).
std::size_t FindSpecialByte(const char* data, std::size_t from, std::size_t size);

class Lexer {
public:
    explicit Lexer(std::string_view input, std::size_t position = 0)
        : m_data(input.data()), m_size(input.size()), m_pos(position < input.size() ? position : input.size()) {}

    Token Next();

    // The `count` raw bytes of a \bin, clamped to the end of the input.
    std::string_view TakeBinary(std::int64_t count);

    // Skips the rest of a group whose opening brace was already read, up to and
    // including its closing brace (or to the end). Nested groups and \bin data
    // are skipped with it; only braces, backslashes and \bin counts are looked at.
    void SkipGroup();

    std::size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

private:
    Token ReadControl(std::size_t start);

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos;
};

}  // namespace velmora::rtf
