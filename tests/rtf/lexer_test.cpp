// The lexer's fast paths against a plain byte-by-byte reading of the
// same rules: any difference in a token (its kind, letters, parameter, key or
// hex value) is a fault in the fast paths, most likely near the end of the input
// or at an unusual word or number length.
#include "read_file.h"
#include "keywords.h"
#include "lexer.h"
#include "reference_lexer.h"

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

using reference::Plain;
using reference::ReferenceTokens;

// The lexer's tokens, with a check of each word's key against its letters.
std::vector<Plain> LexerTokens(const std::string& s) {
    Lexer lexer(s);
    while (true) {
        const Token token = lexer.Next();
        if (token.kind == TokenKind::End) break;
        if (token.kind != TokenKind::ControlWord) continue;
        // The key the keyword table is probed with must be that of the letters.
        const WordKey expected = KeyOf(token.text);
        EXPECT_EQ(token.key.key, expected.key) << token.text;
        EXPECT_EQ(token.key.key2, expected.key2) << token.text;
        EXPECT_EQ(token.key.hash, expected.hash) << token.text;
        // The hash index and the sorted table agree on every word met.
        const KeywordInfo fast = LookupKeyword(token.text, token.key);
        const KeywordInfo slow = LookupKeyword(token.text);
        EXPECT_EQ(fast.keyword, slow.keyword) << token.text;
        EXPECT_EQ(fast.destination, slow.destination) << token.text;
    }
    return reference::LexerTokens(s);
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

TEST(Lexer, FindsTheFirstSpecialByteAtEveryDistance) {
    // Runs of hex digits and other bytes (high ones too) of every length around
    // the word- and block-wide steps, ended by each special byte or by the end.
    for (std::size_t from : {0u, 1u, 7u}) {
        for (std::size_t length = 0; length <= 100; ++length) {
            std::string run(from + length, 'a');
            for (std::size_t i = 0; i < run.size(); ++i) run[i] = "0f9A \x80\xFF\r"[i % 8];
            for (const char end : {'{', '}', '\\'}) {
                const std::string s = run + end + "x{";
                EXPECT_EQ(FindSpecialByte(s.data(), from, s.size()), run.size()) << length << " " << end;
            }
            EXPECT_EQ(FindSpecialByte(run.data(), from, run.size()), run.size()) << length;
        }
    }
}

using velmora::testing::ReadWholeFile;

TEST(Lexer, CorpusAndShippedDocuments) {
    std::vector<fs::path> files;
    for (const char* folder : {VELMORA_RTF_CORPUS, VELMORA_SHIPPED_DOCUMENTS})
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".rtf") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) ExpectSameTokens(ReadWholeFile(file), file.filename().string());
}

}  // namespace
}  // namespace velmora::rtf
