// Splits RTF bytes into tokens. Tokens are views into the input; the lexer
// never allocates and never reads past the end of its span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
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

// A control word's first and second eight letters packed into integers (first
// letter lowest, zero padded): the keyword table compares these instead of
// strings, and hashes them.
constexpr std::uint64_t PackLetters(const char* letters, std::size_t count) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < count && i < 8; ++i)
        key |= std::uint64_t{static_cast<unsigned char>(letters[i])} << (8 * i);
    return key;
}
// The keyword table's slot (eleven bits) for a word's packed letters: the top
// bits of a multiplicative hash, the best mixed ones. The first multiplier was
// picked so that every known word lies in its slot or the next (the keyword
// table checks this when it is compiled).
constexpr std::uint32_t KeywordHash(std::uint64_t key, std::uint64_t key2) {
    return static_cast<std::uint32_t>((key * 0xAD45F23D3B1A11DFULL ^ key2 * 0xC2B2AE3D27D4EB4FULL) >> 53);
}
struct WordKey {
    std::uint64_t key = 0;
    std::uint64_t key2 = 0;
    std::uint32_t hash = 0;
};
constexpr WordKey KeyOf(std::string_view letters) {
    WordKey k;
    k.key = PackLetters(letters.data(), letters.size());
    if (letters.size() > 8) k.key2 = PackLetters(letters.data() + 8, letters.size() - 8);
    k.hash = KeywordHash(k.key, k.key2);
    return k;
}

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;        // ControlWord: its letters; Text: the bytes; ControlSymbol: one char
    std::int32_t parameter = 0;   // saturated to the 32-bit range
    bool hasParameter = false;
    bool overlong = false;        // ControlWord: more than kMaxControlWordLength letters
    std::int16_t hexValue = -1;   // HexByte: 0..255; -1 when the escape held no hex digit
    WordKey key;                  // ControlWord: its packed letters and their hash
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

    // The value of a \'hh with two hex digits at the current position (-1 when
    // there is none), and stepping over it: for runs of escaped bytes.
    int PeekHexByte() const;
    void SkipHexByte() { m_pos += 4; }

    std::size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

private:
    Token ReadControl(std::size_t start);
    Token ReadControlCarefully(std::size_t start);

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos;
};

namespace detail {
constexpr bool IsLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
constexpr bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\'; }
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr auto MakeHexDigits() {
    std::array<std::int8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::int8_t>(HexDigitValue(static_cast<char>(i)));
    return table;
}
inline constexpr std::array<std::int8_t, 256> kHexDigits = MakeHexDigits();

// Eight bytes as one integer, first byte lowest on little-endian machines.
inline std::uint64_t Load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}
}  // namespace detail

inline int Lexer::PeekHexByte() const {
    if (m_size - m_pos < 4 || m_data[m_pos] != '\\' || m_data[m_pos + 1] != '\'') return -1;
    const int high = detail::kHexDigits[static_cast<unsigned char>(m_data[m_pos + 2])];
    const int low = detail::kHexDigits[static_cast<unsigned char>(m_data[m_pos + 3])];
    return (high | low) < 0 ? -1 : high * 16 + low;
}

// The lexer's hot paths are inline: the reader calls them once per token.
[[gnu::always_inline]] inline Token Lexer::Next() {
    Token token;
    if (m_pos >= m_size) return token;
    const std::size_t start = m_pos;
    const char c = m_data[m_pos];
    if (c == '\\') return ReadControl(start);
    if (c == '{') {
        ++m_pos;
        token.kind = TokenKind::GroupOpen;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.kind = TokenKind::GroupClose;
        return token;
    }
    const std::size_t end = FindSpecialByte(m_data, m_pos, m_size);
    token.kind = TokenKind::Text;
    token.text = std::string_view(m_data + start, end - start);
    m_pos = end;
    return token;
}

[[gnu::always_inline]] inline Token Lexer::ReadControl(std::size_t start) {
    // Far enough from the end that the letters' eight-byte loads and the reads of
    // up to 12 letters, a minus, 9 digits and a space stay inside the input: no
    // bounds check per byte.
    constexpr std::size_t kFastMargin = 32;
    if constexpr (std::endian::native == std::endian::little) {
        if (m_size - start >= kFastMargin) {
            const char* letters = m_data + start + 1;
            if (detail::IsLetter(letters[0])) {
                const std::uint64_t word = detail::Load8(letters);
                Token token;
                token.kind = TokenKind::ControlWord;
                // Byte loops, so that the next token's position does not wait on
                // word-wide arithmetic: the processor runs ahead on predicted
                // branches. Four letters a round, the length limit checked once a
                // round; the key is taken from the letters afterwards.
                const char* end = letters + 1;
                while (true) {
                    if (!detail::IsLetter(end[0])) break;
                    if (!detail::IsLetter(end[1])) {
                        end += 1;
                        break;
                    }
                    if (!detail::IsLetter(end[2])) {
                        end += 2;
                        break;
                    }
                    if (!detail::IsLetter(end[3])) {
                        end += 3;
                        break;
                    }
                    end += 4;
                    if (end >= letters + 13) return ReadControlCarefully(start);  // thirteen letters or more
                }
                const auto length = static_cast<std::size_t>(end - letters);
                if (length <= 8) {
                    token.key.key = word & (~std::uint64_t{0} >> (64 - 8 * length));
                } else {
                    token.key.key = word;
                    token.key.key2 = detail::Load8(letters + 8) & (~std::uint64_t{0} >> (128 - 8 * length));
                }
                token.key.hash = KeywordHash(token.key.key, token.key.key2);
                token.text = std::string_view(letters, length);
                // A minus belongs to the word only when a digit follows it.
                const bool negative = end[0] == '-' && detail::IsDigit(end[1]);
                end += negative;
                if (detail::IsDigit(*end)) {
                    const char* first = end;
                    std::int32_t value = 0;
                    do {
                        value = value * 10 + (*end - '0');
                        ++end;
                        if (end == first + 9) return ReadControlCarefully(start);  // nine digits or more
                    } while (detail::IsDigit(*end));
                    token.parameter = negative ? -value : value;
                    token.hasParameter = true;
                }
                end += *end == ' ';  // the delimiting space
                m_pos = static_cast<std::size_t>(end - m_data);
                return token;
            }
            if (const int value = PeekHexByte(); value >= 0) {
                Token token;
                token.kind = TokenKind::HexByte;
                token.hexValue = static_cast<std::int16_t>(value);
                SkipHexByte();
                return token;
            }
        }
    }
    return ReadControlCarefully(start);
}

// The general reading of a control sequence: any length, up to the very end.
// Out of line: rare, and kept out of the token loop the reader inlines.
[[gnu::noinline]] inline Token Lexer::ReadControlCarefully(std::size_t start) {
    Token token;
    std::size_t pos = start + 1;
    if (pos >= m_size) {  // a lone backslash at the very end is dropped
        m_pos = m_size;
        return token;
    }
    const char c = m_data[pos];
    if (detail::IsLetter(c)) {
        std::size_t length = 1;
        while (pos + length < m_size && detail::IsLetter(m_data[pos + length])) ++length;
        token.key = KeyOf(std::string_view(m_data + pos, length));
        const std::size_t end = pos + length;
        token.kind = TokenKind::ControlWord;
        token.text = std::string_view(m_data + pos, length);
        token.overlong = token.text.size() > kMaxControlWordLength;
        pos = end;
        bool negative = false;
        if (pos + 1 < m_size && m_data[pos] == '-' && detail::IsDigit(m_data[pos + 1])) {
            negative = true;
            ++pos;
        }
        if (pos < m_size && detail::IsDigit(m_data[pos])) {
            // Every digit belongs to the word; the value saturates instead of
            // wrapping.
            const std::size_t first = pos;
            std::uint64_t value = 0;  // may wrap past ten digits: replaced then
            do {
                value = value * 10 + static_cast<unsigned>(m_data[pos] - '0');
                ++pos;
            } while (pos < m_size && detail::IsDigit(m_data[pos]));
            if (pos - first > 10) value = std::uint64_t{1} << 40;  // more than fits: saturates
            constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
            if (!negative)
                token.parameter = static_cast<std::int32_t>(std::min(value, kMax));
            else
                token.parameter = value > kMax ? std::numeric_limits<std::int32_t>::min()
                                               : -static_cast<std::int32_t>(value);
            token.hasParameter = true;
        }
        if (pos < m_size && m_data[pos] == ' ') ++pos;  // the delimiting space
        m_pos = pos;
        return token;
    }
    if (c == '\'') {
        // Two characters follow, but a brace or backslash is never taken, so a
        // broken escape cannot unbalance the groups.
        pos = start + 2;
        int value = 0;
        int digits = 0;
        for (int i = 0; i < 2 && pos < m_size && !detail::IsSpecial(m_data[pos]); ++i, ++pos) {
            const int digit = detail::HexDigitValue(m_data[pos]);
            if (digit >= 0) {
                value = value * 16 + digit;
                ++digits;
            }
        }
        token.kind = TokenKind::HexByte;
        token.hexValue = static_cast<std::int16_t>(digits > 0 ? value : -1);
        m_pos = pos;
        return token;
    }
    token.kind = TokenKind::ControlSymbol;
    if (c == '\r' || c == '\n') {
        token.text = "\n";
        pos += 1;
        // A CR LF pair after the backslash is one line end.
        if (c == '\r' && pos < m_size && m_data[pos] == '\n') ++pos;
    } else {
        token.text = std::string_view(m_data + pos, 1);
        pos += 1;
    }
    m_pos = pos;
    return token;
}

}  // namespace velmora::rtf
