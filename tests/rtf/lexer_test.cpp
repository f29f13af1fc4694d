// The lexer's word-at-a-time paths against a plain byte-by-byte reading of the
// same rules: any difference in a token (its kind, letters, parameter, key or
// hex value) is a fault in the fast paths, most likely near the end of the input
// or at an unusual word or number length.
#include "keywords.h"
#include "lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::rtf {
namespace {

namespace fs = std::filesystem;

struct Plain {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::int32_t parameter = 0;
    bool hasParameter = false;
    bool overlong = false;
    int hexValue = -1;
    bool operator==(const Plain&) const = default;
};

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Special(char c) { return c == '{' || c == '}' || c == '\\'; }

// The rules, one byte at a time.
std::vector<Plain> ReferenceTokens(const std::string& s) {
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
            t.text = s.substr(start, i - start);
        } else if (i + 1 >= n) {
            break;  // a lone backslash at the end is dropped
        } else if (Letter(s[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && Letter(s[j])) ++j;
            t.kind = TokenKind::ControlWord;
            t.text = s.substr(i + 1, j - i - 1);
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
                t.text = std::string(1, symbol);
            }
        }
        out.push_back(t);
    }
    return out;
}

std::vector<Plain> LexerTokens(const std::string& s) {
    std::vector<Plain> out;
    Lexer lexer(s);
    while (true) {
        const Token token = lexer.Next();
        if (token.kind == TokenKind::End) break;
        Plain t;
        t.kind = token.kind;
        t.text = std::string(token.text);
        t.parameter = token.parameter;
        t.hasParameter = token.hasParameter;
        t.overlong = token.overlong;
        t.hexValue = token.hexValue;
        if (token.kind == TokenKind::ControlWord) {
            // The key the keyword table is probed with must be that of the letters.
            const WordKey expected = KeyOf(token.text);
            EXPECT_EQ(token.key.key, expected.key) << token.text;
            EXPECT_EQ(token.key.key2, expected.key2) << token.text;
            EXPECT_EQ(token.key.hash, expected.hash) << token.text;
            // The hash index and the sorted table agree on every word met.
            const KeywordInfo fast = LookupKeyword(token.text, token.key);
            const KeywordInfo reference = LookupKeyword(token.text);
            EXPECT_EQ(fast.keyword, reference.keyword) << token.text;
            EXPECT_EQ(fast.destination, reference.destination) << token.text;
        }
        out.push_back(t);
    }
    return out;
}

// Compares the two readings of `s`, then of every cut of its last 80 bytes: the
// end of the input is where the fast paths must hand over to the careful ones.
void ExpectSameTokens(const std::string& s, const std::string& label) {
    ASSERT_EQ(LexerTokens(s), ReferenceTokens(s)) << label;
    const std::string tail = s.size() > 80 ? s.substr(s.size() - 80) : s;
    for (std::size_t cut = 0; cut < tail.size(); ++cut) {
        const std::string head = tail.substr(0, cut);
        ASSERT_EQ(LexerTokens(head), ReferenceTokens(head)) << label << " tail cut at " << cut;
    }
}

TEST(Lexer, WordsParametersAndEscapesOfEveryLength) {
    std::string letters;
    for (int i = 0; i < 40; ++i) letters += static_cast<char>((i % 2 ? 'A' : 'a') + i % 26);
    std::string digits = "1234567890123456789012";
    std::ostringstream all;
    for (std::size_t length = 1; length <= letters.size(); ++length) {
        const std::string word = "\\" + letters.substr(0, length);
        for (std::size_t count = 0; count <= digits.size(); ++count) {
            for (const char* sign : {"", "-"}) {
                for (const char* after : {"", " ", "  ", "x", "\\par", "{", "}", "-", "\r\n", "\xC4"}) {
                    const std::string piece = word + sign + digits.substr(0, count) + after;
                    all << piece;
                    ExpectSameTokens(piece, piece);
                }
            }
        }
    }
    ExpectSameTokens(all.str(), "all pieces in a row");
}

TEST(Lexer, SaturatingParameters) {
    for (const char* text : {"\\x2147483647 ", "\\x2147483648 ", "\\x-2147483648 ", "\\x-2147483649 ",
                             "\\x4294967296 ", "\\x99999999999999999999 ", "\\x-99999999999999999999 ",
                             "\\x00000000000000000007 ", "\\x18446744073709551617 "})
        ExpectSameTokens(text, text);
}

TEST(Lexer, SymbolsHexAndText) {
    for (const char* text : {"\\'", "\\'4", "\\'41", "\\'4g1", "\\'{", "\\'4}", "\\'zz", "\\\\", "\\{", "\\}",
                             "\\~", "\\\r\n", "\\\r", "\\\n", "\\*", "\\", "a\\", "plain text only",
                             "\x80\xFF\xC4\xE0", "{}{}}}{{", "\\\xC4", "\\9"})
        ExpectSameTokens(std::string(text) + "{\\b1 x}", text);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(Lexer, CorpusAndShippedDocuments) {
    std::vector<fs::path> files;
    for (const char* folder : {VELMORA_RTF_CORPUS, VELMORA_SHIPPED_DOCUMENTS})
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".rtf") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) ExpectSameTokens(ReadFile(file), file.filename().string());
}

}  // namespace
}  // namespace velmora::rtf
