// The lexer's rules read plainly, one byte at a time, with none of the fast
// paths: the yardstick the lexer's tests and the fuzzer compare it against.
#pragma once

#include "lexer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rtf::reference {

struct Plain {
    TokenKind kind = TokenKind::End;
    std::string_view text;  // into the input read (or a literal)
    std::int32_t parameter = 0;
    bool hasParameter = false;
    bool overlong = false;
    int hexValue = -1;
    bool operator==(const Plain&) const = default;
};

inline bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool Digit(char c) { return c >= '0' && c <= '9'; }
inline bool Special(char c) { return c == '{' || c == '}' || c == '\\'; }

// The rules, one byte at a time.
inline std::vector<Plain> ReferenceTokens(const std::string& s) {
    std::vector<Plain> out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        Plain t;
        const char c = s[i];
        if (c == '{' || c == '}') {
            t.kind = c == '{' ? TokenKind::GroupOpen : TokenKind::GroupClose;
            ++i;
        } else if (c != '\\') {
            const std::size_t start = i;
            while (i < n && !Special(s[i])) ++i;
            t.kind = TokenKind::Text;
            t.text = std::string_view(s).substr(start, i - start);
        } else if (i + 1 >= n) {
            break;  // a lone backslash at the end is dropped
        } else if (Letter(s[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && Letter(s[j])) ++j;
            t.kind = TokenKind::ControlWord;
            t.text = std::string_view(s).substr(i + 1, j - i - 1);
            t.overlong = t.text.size() > kMaxControlWordLength;
            bool negative = false;
            if (j + 1 < n && s[j] == '-' && Digit(s[j + 1])) {
                negative = true;
                ++j;
            }
            if (j < n && Digit(s[j])) {
                // More than ten digits saturate, whatever their value.
                const std::size_t first = j;
                long double value = 0;
                while (j < n && Digit(s[j])) value = value * 10 + (s[j++] - '0');
                if (j - first > 10) value = 1e30L;
                if (negative) value = -value;
                const long double low = std::numeric_limits<std::int32_t>::min();
                const long double high = std::numeric_limits<std::int32_t>::max();
                t.parameter = static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
                t.hasParameter = true;
            }
            if (j < n && s[j] == ' ') ++j;
            i = j;
        } else if (s[i + 1] == '\'') {
            std::size_t j = i + 2;
            int value = 0;
            int digits = 0;
            for (int k = 0; k < 2 && j < n && !Special(s[j]); ++k, ++j) {
                const char h = s[j];
                const int d = Digit(h) ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
                if (d >= 0) {
                    value = value * 16 + d;
                    ++digits;
                }
            }
            t.kind = TokenKind::HexByte;
            t.hexValue = digits > 0 ? value : -1;
            i = j;
        } else {
            t.kind = TokenKind::ControlSymbol;
            const char symbol = s[i + 1];
            i += 2;
            if (symbol == '\r' || symbol == '\n') {
                t.text = "\n";
                if (symbol == '\r' && i < n && s[i] == '\n') ++i;
            } else {
                t.text = std::string_view(s).substr(i - 1, 1);
            }
        }
        out.push_back(t);
    }
    return out;
}

// The lexer's own tokens in the same form.
inline std::vector<Plain> LexerTokens(const std::string& s) {
    std::vector<Plain> out;
    Lexer lexer(s);
    while (true) {
        const Token token = lexer.Next();
        if (token.kind == TokenKind::End) break;
        Plain t;
        t.kind = token.kind;
        t.text = token.text;
        t.parameter = token.parameter;
        t.hasParameter = token.hasParameter;
        t.overlong = token.overlong;
        t.hexValue = token.hexValue;
        out.push_back(t);
    }
    return out;
}

}  // namespace velmora::rtf::reference
