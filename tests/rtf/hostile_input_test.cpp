// Generated inputs meant to break a reader: each must read without crashing,
// in time linear in its size (the test's time limit catches a quadratic one)
// and with the text that survives the damage.
#include "event_trace.h"
#include "event_tape.h"
#include "event_trace.h"
#include "plain_text_sink.h"
#include "reader_limits.h"
#include "rtf_reader.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include <string>

namespace velmora::rtf {
namespace {

std::string TextOf(const std::string& rtf) {
    std::string text;
    PlainTextSink sink(text);
    RtfReader reader;
    reader.Read(rtf, sink);
    return text;
}

std::string Repeat(const std::string& piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(HostileInput, MillionNestedGroups) {
    const std::size_t depth = 1000000;
    EXPECT_EQ(TextOf("{\\rtf1\\ansi " + std::string(depth, '{') + "x" + std::string(depth, '}') + " after}"), "x after\n");
}

TEST(HostileInput, DeepGroupsKeepTheirBalance) {
    // Beyond the saved depth state is shared, but braces still match: the bold
    // set deep inside is gone after the groups close.
    const std::size_t depth = 20000;
    const std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    RtfReader reader;
    testing::EventTrace events;
    reader.Read(rtf, events);
    const std::string text = events.trace.substr(events.trace.find('"'));
    EXPECT_EQ(text, "\"x\" [b]\n\"y\"\nP\n");
}

TEST(HostileInput, UnclosedDeepGroupsAtTheEnd) {
    EXPECT_EQ(TextOf("{\\rtf1 " + Repeat("{\\b a", 50000)), std::string(50000, 'a') + "\n");
}

TEST(HostileInput, SixtyThousandFonts) {
    std::string table;
    for (int i = 0; i < 60000; ++i) table += "{\\f" + std::to_string(i) + "\\fcharset204 A;}";
    EXPECT_EQ(TextOf("{\\rtf1{\\fonttbl" + table + "}\\f59999 \\'c4\\'e0\\f70000 x}"), "Даx\n");
}

TEST(HostileInput, BinaryCountPastTheEnd) {
    EXPECT_EQ(TextOf("{\\rtf1 a{\\pict\\pngblip\\bin999999999999 }b}"), "a\n");
    EXPECT_EQ(TextOf("{\\rtf1 a\\bin99999999999999999999999"), "a\n");
    EXPECT_EQ(TextOf("{\\rtf1 a{\\*\\x\\bin2147483647 "), "a\n");
}

TEST(HostileInput, TwentyDigitParameters) {
    EXPECT_EQ(TextOf("{\\rtf1 \\fs99999999999999999999 \\li-99999999999999999999 \\uc99999999999999999999 "
                     "\\u99999999999999999999 \\cellx99999999999999999999 \\trowd\\cellx-99999999999999999999 "
                     "\\sl-99999999999999999999 \\cf99999999999999999999 \\f-99999999999999999999 x}"),
              "x\n");
}

TEST(HostileInput, ManyCellsAndRows) {
    const std::string row = "\\trowd" + Repeat("\\cellx100", 2000) + "\\pard\\intbl " + Repeat("c\\cell ", 3000) + "\\row\n";
    const std::string text = TextOf("{\\rtf1 " + Repeat(row, 20) + "}");
    EXPECT_EQ(text.size(), 20u * 3000 * 2);
}

TEST(HostileInput, DeeplyNestedTables) {
    std::string rtf = "{\\rtf1 ";
    for (int level = 1; level <= 2000; ++level) rtf += "\\pard\\intbl\\itap" + std::to_string(level) + " t\\par ";
    rtf += "}";
    EXPECT_EQ(TextOf(rtf), Repeat("t\n", 2000));
}

// Each level of tables in tables costs a word processor's layout about twice the one
// above it: the reader opens no more than a few levels, whatever \itap says.
TEST(HostileInput, TablesInTablesStopAtTheBound) {
    std::string rtf = "{\\rtf1 ";
    for (int level = 2; level < 40; ++level) rtf += "\\pard\\intbl\\itap" + std::to_string(level) + " a\\nestcell ";
    rtf += "\\cell\\row}";
    testing::EventTrace sink;
    RtfReader().Read(rtf, sink);
    std::size_t open = 0, deepest = 0;
    std::istringstream lines(sink.trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("TABLE "))
            deepest = std::max(deepest, ++open);
        else if (line == "/TABLE")
            --open;
    }
    EXPECT_LE(deepest, kMaxTableDepth);
    EXPECT_GE(deepest, 4u);  // the levels real documents use are kept
    const std::string text = TextOf(rtf);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'a'), 38);  // the deeper levels' text stays
}

TEST(HostileInput, ManyPicturesAndLinks) {
    const std::string rtf = "{\\rtf1 " +
                            Repeat("{\\pict\\pngblip 89504e47}{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt x}}", 20000) + "}";
    EXPECT_EQ(TextOf(rtf), std::string(20000, 'x') + "\n");
}

TEST(HostileInput, EveryPrefixOfADocument) {
    const std::string document =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset128 G;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s1\\b Head;}}"
        "\\pard\\s1\\qc \\'c4\\'e0\\u1055?\\uc2\\u-10179\\'aa\\'bb\\u-9047??\\par"
        "\\trowd\\clvmgf\\cellx2000\\clmgf\\cellx4000\\clmrg\\cellx6000\\pard\\intbl a\\cell b\\cell\\cell\\row"
        "\\trowd\\clvmrg\\cellx2000\\cellx6000\\pard\\intbl\\itap2 n\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\nestrow}"
        "\\pard\\intbl\\itap1\\cell c\\cell\\row\\pard {\\listtext 1.\\tab}{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt"
        "{\\cf1 link}}}{\\pict\\pngblip\\picwgoal20 8950\\bin3 {}}\\f1 \\'82\\'b1\\'82{\\*\\x \\bin2 }}}\\par}";
    RtfReader reader;
    for (std::size_t length = 0; length <= document.size(); ++length) {
        EventTape tape;
        std::string text;
        PlainTextSink plain(text);
        const std::string prefix = document.substr(0, length);
        if (length < 5) {
            EXPECT_THROW(reader.Read(prefix, tape), NotRtfError);
            continue;
        }
        ASSERT_NO_THROW(reader.Read(prefix, tape)) << length;
        ASSERT_NO_THROW(reader.Read(prefix, plain)) << length;
    }
}

TEST(HostileInput, EveryByteValueEverywhere) {
    // Each byte value after each kind of token: control codes, braces and
    // high bytes in text, hex escapes, words and destinations.
    RtfReader reader;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const std::string rtf = std::string("{\\rtf1{\\fonttbl{\\f0\\fcharset128 x;}}\\f0 ") + c + "\\'" + c + c +
                                "\\u" + c + "\\" + c + "{\\*\\" + c + "}{\\pict " + c + "}" + c + "\\bin1 " + c + "}";
        EventTape tape;
        ASSERT_NO_THROW(reader.Read(rtf, tape)) << b;
    }
}

}  // namespace
}  // namespace velmora::rtf
