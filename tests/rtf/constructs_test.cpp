// The constructs every RTF reader of ours must handle, one row each: a small
// snippet, the text the view shows for it (one line per paragraph), and lines
// of the event trace that must appear in this order.
#include "event_trace.h"
#include "plain_text_sink.h"
#include "rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::rtf {
namespace {

struct ConstructCase {
    const char* name;
    std::string rtf;
    std::string text;
    std::vector<std::string> trace = {};
};

void PrintTo(const ConstructCase& c, std::ostream* os) { *os << c.name; }

class Constructs : public ::testing::TestWithParam<ConstructCase> {};

TEST_P(Constructs, ShowsWhatTheConstructMeans) {
    const ConstructCase& c = GetParam();
    RtfReader reader;
    std::string text;
    PlainTextSink plain(text);
    reader.Read(c.rtf, plain);
    EXPECT_EQ(text, c.text);

    testing::EventTrace events;
    reader.Read(c.rtf, events);
    std::size_t from = 0;
    for (const std::string& line : c.trace) {
        const std::size_t at = events.trace.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << line << "\ntrace:\n" << events.trace;
        from = at + line.size();
    }
}

// A literal with NUL bytes in it, all of it.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

const std::string kPng1x1 =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
        "0000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082";

INSTANTIATE_TEST_SUITE_P(
    Rtf, Constructs,
    ::testing::Values(
        // ---- 1. tokens
        ConstructCase{"ControlWordDelimiters", R"({\rtf1\ansi \b1 bold\b0  plain\fs28 x\b0text {\htmlrtf0Start}})",
                      "bold plainxtext Start\n", {"\"bold\" [b]", "\" plain\"", "\"xtext Start\" [fs28]"}},
        ConstructCase{"LineEndsAndRawTabs", "{\\rtf1\\ansi Zeile\r\neins\\\nzwei\tdrei}", "Zeileeins\nzwei\tdrei\n",
                      {"\"zwei\"", "TAB", "\"drei\""}},
        ConstructCase{"UnknownAndOverlongWords",
                      R"({\rtf1\ansi a\foo12 b\|c\!d\abcdefghijabcdefghijabcdefghijabcdefghij e})", "abcde\n"},
        ConstructCase{"HugeParameters", R"({\rtf1\ansi \fs99999999999999999999 big \fs-4 tiny \fs24 x\li-2147483648 y})",
                      "big tiny xy\n", {"\"big \" [fs3276]", "\"tiny \" [fs2]", "P [li-31680]"}},
        ConstructCase{"MalformedHexEscape", R"({\rtf1\ansi a\'zzb\'4})", "ab\n"},
        ConstructCase{"HexEscapeCutAtTheEnd", R"({\rtf1\ansi a\')", "a\n"},
        ConstructCase{"BinaryCountedNotScanned", R"({\rtf1\ansi{\*\xbin\bin6 }{\b\}}visible{\*\xbin\bin999999 }tail})",
                      "visible\n"},
        // ---- 2. groups
        ConstructCase{"GroupStateRestored", R"({\rtf1\ansi a{\b b{\i c}d}e\par})", "abcde\n",
                      {"\"a\"", "\"b\" [b]", "\"c\" [b i]", "\"d\" [b]", "\"e\""}},
        ConstructCase{"StrayClosingBraces", R"({\rtf1\ansi one}} two})", "one\n"},
        ConstructCase{"MissingClosingBraces", R"({\rtf1\ansi{\b bold {\i both)", "bold both\n",
                      {"\"bold \" [b]", "\"both\" [b i]"}},
        ConstructCase{"JunkAroundTheDocument", Bytes("\xEF\xBB\xBF\r\n\r\n{\\rtf1\\ansi ok}\0more"), "ok\n"},
        ConstructCase{"RtfWithoutVersion", R"({\rtf\ansi ok})", "ok\n"},
        ConstructCase{"UnknownDestinations", R"({\rtf1\ansi a{\*\unknownthing secret {\b more} text}b{\unknownthing visible}c})",
                      "abvisiblec\n"},
        ConstructCase{"KnownHiddenDestinations",
                      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\n"
                      "{\\colortbl;\\red255\\green0\\blue0;}\n{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n"
                      "{\\*\\generator Riched20 10.0;}{\\info{\\title T}{\\author A}{\\creatim\\yr2024\\mo1\\dy2}}\n"
                      "{\\*\\rsidtbl \\rsid123\\rsid456}{\\*\\themedata 504b0304}{\\*\\colorschememapping 3c3f}\n"
                      "{\\*\\datastore 0105}{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept \\lsdpriority0 Normal;}}\n"
                      "{\\*\\xmlnstbl {\\xmlns1 http://x}}{\\*\\mmathPr\\mmathFont34}{\\*\\pgdsctbl{\\pgdsc0 Default;}}\n"
                      "\\pard\\f0 \\'c4\\'e0\\par}",
                      "Да\n"},
        ConstructCase{"FontTableForms",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset204"
                      "{\\*\\panose 020b0604020202020204}{\\*\\falt Arial}\\'c0\\'f0\\'e8\\'e0\\'eb;\\f1\\fnil\\fcharset204 Dup;}\n"
                      "\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
                      "Привет\n", {"\"Привет\" [font=Ариал]"}},
        ConstructCase{"StyleSheetDefaults", R"({\rtf1\ansi{\stylesheet{\s0 Normal;}{\s1\qc\b\fs32 heading 1;}}\pard\s1 Head\par\pard\plain body\par})",
                      "Head\nbody\n", {"\"Head\" [fs32 b]", "P [qc]", "\"body\"", "P\n"}},
        // A style is the paragraph's base; what the paragraph writes, before
        // the reference or after it, stays.
        ConstructCase{"StyleUnderDirectFormatting",
                      R"({\rtf1\ansi{\stylesheet{\s0 Normal;}{\s1\qc\sb240\sl360\slmult1\b\fs32 Title;}})"
                      R"(\pard\plain\qr\li720\i\s1\fs20 Head\par\pard\plain\s1 Plain\par})",
                      "Head\nPlain\n",
                      {"\"Head\" [fs20 b i]", "P [qr li720 sb240 multiple360]", "\"Plain\" [fs32 b]", "P [qc sb240 multiple360]"}},
        // What the text and paragraph turn off or replace themselves stays so under the style.
        ConstructCase{"StyleUnderFormattingTurnedOff",
                      R"({\rtf1\ansi{\stylesheet{\s0 Normal;}{\s1\b\ul\tx720 Term;}}\pard\plain\b0\ulnone\tx1440\s1 x\par})",
                      "x\n", {"\"x\"\nP [tab1440]\n"}},
        // ---- 3. decoding
        ConstructCase{"FontCharsetDecides",
                      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}{\\f1\\fcharset0 Arial;}}\n"
                      "\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
                      "Привет Ïðèâåò\n"},
        ConstructCase{"RussianFontInWesternDocument",
                      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Calibri;}{\\f1\\fcharset204 Calibri;}}\n"
                      "\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  ok\\par}",
                      "Привет ok\n"},
        ConstructCase{"FontsWithoutCharset",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fcharset1 Arial;}{\\f2\\cpg1251 Courier;}}\n"
                      "\\f0 \\'c4\\'e0 \\f1 \\'c4\\'e0 \\f2 \\'c4\\'e0\\par}",
                      "Да Да Да\n"},
        ConstructCase{"DefaultFontPlainAndGroups",
                      "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}\n"
                      "\\'c4\\'e0 {\\f0 \\'c4\\'e0}\\'c4 \\plain \\'c4\\'e0\\par}",
                      "Да ÄàД Да\n"},
        ConstructCase{"LanguageAndAssociatedFonts",
                      "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f39\\fcharset204 Times New Roman CYR;}}\n"
                      "{\\rtlch\\fcs1 \\af0\\afs20 \\ltrch\\fcs0 \\hich\\af39\\dbch\\af0\\loch\\f39\\lang1033 \\'c4\\'e0\\lang1049 \\'c4\\'e0}\\par}",
                      "ДаДа\n"},
        ConstructCase{"RawBytesAndControlCodes",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \xCF\xF0\xE8\xE2\xE5\xF2\\'00x\\'0dy}",
                      "Приветx\ny\n"},
        ConstructCase{"UnicodeSkipCounts",
                      R"({\rtf1\ansi\ansicpg1251 \u1055?\u1088?\uc0\u1080\u1074 \uc2\u1077\'e5\'e5\u1090\'f2\'f2 !})",
                      "Привет !\n"},
        ConstructCase{"UnicodeSkipStopsAtGroupsAndWords",
                      R"({\rtf1\ansi\ansicpg1251 \uc3\u1055{\b b}c\uc1\u1088\par {\uc0\u1044}\u1072?\par})", "Пbcр\nДа\n",
                      {"\"П\"", "\"b\" [b]", "\"cр\"", "P", "\"Да\""}},
        ConstructCase{"SurrogatesAndInvalidUnicode", R"({\rtf1\ansi \u-10179?\u-9047? x \u-10179? y \u70000? z\par})",
                      "\U0001F4A9 x \uFFFD y ? z\n"},
        // Runs of escaped bytes are taken in one sweep; line ends, tabs, format
        // changes, \uc fallbacks and broken escapes inside a run still count.
        ConstructCase{"EscapedByteRuns",
                      R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2\'0d\'e0\'09\'e1{\b \'e2\'e3}\'e4\uc2\u1044 \'c4\'c4\'e5 \'ff\'zz\'e0\par})",
                      "Привет\nа\tбвгдДе яа\n", {"\"Привет\"\nP\n\"а\"\nTAB\n\"б\"\n\"вг\" [b]\n\"дДе яа\"\nP"}},
        ConstructCase{"SymbolFont",
                      R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f2\fcharset2 Symbol;}}\f2\u-3913\'b7 \'b7\f0  x\par})",
                      "• • x\n"},
        ConstructCase{"WingdingsBullet", R"({\rtf1\ansi{\fonttbl{\f3\fcharset2 Wingdings;}}\f3 \'a7\par})", "▪\n"},
        ConstructCase{"DoubleByteCodePage", R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Gothic;}}\f0 \'82\'b1\'82\'f1\par})",
                      "こん\n"},
        ConstructCase{"LeadByteWithoutTrail", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Gothic;}}\f0 \'96\tab first\par})",
                      "\tfirst\n"},
        ConstructCase{"OtherCodePages",
                      R"({\rtf1\mac\ansicpg10007\'8f\'f0\'e8\'e2\'e5\'f2 {\fonttbl{\f1\fcharset238 A;}{\f2\fcharset161 B;}}\f1\'b9\f2\'e1\par})",
                      "Привет ąα\n"},
        // ---- 4. special characters
        ConstructCase{"EscapesAndNamedCharacters",
                      R"({\rtf1\ansi a\\b \{c\} 50\~% \-x\_y \ldblquote q\rdblquote  \lquote s\rquote  a\endash b\emdash c \bullet \emspace|\enspace|\qmspace|\zwj\zwnj\par})",
                      "a\\b {c} 50\u00A0% x\u2011y “q” ‘s’ a–b—c •\u2003|\u2002|\u2005|\u200D\u200C\n"},
        ConstructCase{"TabStopsAndLeaders",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\pard\\tx4000\\tqr\\tldot\\tx9000\\f0\n"
                      "\\'d4\\'c8\\'ce\\tab\\ul\\tab\\ulnone\\par \\'cf\\'ee\\'e4\\'ef\\'e8\\'f1\\'fc\\tab\\tab\\par}",
                      "ФИО\t\t\nПодпись\t\t\n", {"TAB [font=Arial]", "TAB [font=Arial ul]", "P [tab4000 tab9000r.]"}},
        // ---- 5. paragraphs
        ConstructCase{"BreaksOfAllKinds", R"({\rtf1\ansi one\line two\par three\sect four\page five\par})",
                      "one\ntwo\nthree\nfour\nfive\n", {"\"one\"", "BR", "\"two\"", "P", "\"three\"", "P\nSECT", "\"four\"", "P\nPAGE", "\"five\""}},
        ConstructCase{"PageGeometryPerSection",
                      R"({\rtf1\ansi\paperw11906\paperh16838\margl1701\margr850\margt1134\margb1134 portrait\par)"
                      R"(\sect\sectd\lndscpsxn\pgwsxn16838\pghsxn11906\marglsxn1134 wide\par)"
                      R"(\sect\sectd\margrsxn0 back\par\sect})",
                      "portrait\nwide\nback\n",
                      {"SECTION 11906x16838 margins=1701,850,1134,1134\n\"portrait\"", "P\nSECT\nSECTION 16838x11906 margins=1134,850,1134,1134 landscape\n\"wide\"",
                       "P\nSECT\nSECTION 11906x16838 margins=1701,0,1134,1134\n\"back\"\nP\n"}},
        ConstructCase{"EmptyDocumentHasAPage", R"({\rtf1\ansi\landscape\paperw15840\paperh12240})", "",
                      {"SECTION 15840x12240 margins=1800,1800,1440,1440 landscape\n"}},
        // A break right after a table's last row ends the table: what follows
        // is not a further row of it.
        ConstructCase{"SectionBreakAfterATable",
                      "{\\rtf1\\ansi\\trowd\\cellx3000\\pard\\intbl a\\cell\\row\\pard\\sect\\sectd\\lndscpsxn next\\par\n"
                      "\\trowd\\cellx9000\\pard\\intbl b\\cell\\row\\pard\\par}",
                      "a\nnext\nb\n\n",
                      {"TABLE level=1 rows=1 edges=0,3000", "\"a\"", "/TABLE\nSECT\nSECTION", "\"next\"\nP\nTABLE level=1 rows=1 edges=0,9000"}},
        ConstructCase{"PageBreakAfterATable",
                      "{\\rtf1\\ansi\\trowd\\cellx3000\\pard\\intbl a\\cell\\row\\page\\pard next\\par"
                      "\\trowd\\cellx3000\\pard\\intbl b\\page c\\cell\\row\\pard\\par}",
                      "a\nnext\nb\nc\n\n",
                      {"\"a\"", "/TABLE\nPAGE\n\"next\"\nP\nTABLE", "\"b\"\nP\nPAGE\n\"c\"", "/TABLE"}},
        ConstructCase{"ParagraphPropertiesPersistUntilPard",
                      R"({\rtf1\ansi \qc\li720 centred\par still centred\par\pard plain \qr\par})",
                      "centred\nstill centred\nplain \n", {"P [qc li720]", "P [qc li720]", "P [qr]"}},
        ConstructCase{"AlignmentAndIndents",
                      R"({\rtf1\ansi \ql L\par \qc C\par \qr R\par \qd D\par \qj\li720\ri360\fi-360 1.\tab A\par})",
                      "L\nC\nR\nD\n1.\tA\n", {"\"L\"\nP\n", "P [qc]", "P [qr]", "P [qj]", "P [qj li720 ri360 fi-360]"}},
        ConstructCase{"SpacingAndLineSpacing",
                      R"({\rtf1\ansi \sb240\sa120 A\par \sb0\sa0\sl360\slmult1 onehalf\par \sl240\slmult1 single\par \sl-300\slmult0 exact\par \sl300\slmult0 atleast\par \sl0 auto\par})",
                      "A\nonehalf\nsingle\nexact\natleast\nauto\n",
                      {"P [sb240 sa120]", "P [multiple360]", "P [multiple240]", "P [exactly300]", "P [atleast300]", "\"auto\"\nP\n"}},
        ConstructCase{"ParagraphBordersAndShading",
                      R"({\rtf1\ansi{\colortbl;\red230\green230\blue230;}\keepn\keep\widctlpar\brdrb\brdrs\brdrw15\brsp20\cbpat1 boxed\par})",
                      "boxed\n", {"P [bg=#e6e6e6 borders=b:s;]"}},
        // ---- 6. character formatting
        ConstructCase{"TogglesSizesColours",
                      R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;\red255\green255\blue0;}\b B\b0  \i I\i0  \ul U\ulnone  \strike S\strike0  \striked1 D\striked0  \fs18 nine \fs36 big \cf1 red \highlight2 marked\highlight0\cf0  auto \cf9 bad\par})",
                      "B I U S D nine big red marked auto bad\n",
                      {"\"B\" [b]", "\"I\" [i]", "\"U\" [ul]", "\"S\" [strike]", "\"D\" [striked]", "\"nine \" [fs18]",
                       "\"red \" [fs36 color=#ff0000]", "\"marked\" [fs36 color=#ff0000 bg=#ffff00]", "\" auto bad\" [fs36]"}},
        ConstructCase{"PlainResetsCharactersOnly",
                      R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\qc\b\i\fs40\cf1 big\plain  small\par})", "big small\n",
                      {"\"big\" [fs40 b i color=#ff0000]", "\" small\"\nP [qc]"}},
        ConstructCase{"CapsAndSmallCaps",
                      R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}}\f0\caps \'cf\'f0\'e8\'e2\'e5\'f2\caps0  \scaps Small\scaps0\par})",
                      "Привет Small\n", {"\"Привет\" [font=Arial caps]", "\"Small\" [font=Arial scaps]"}},
        ConstructCase{"SuperSubAndRaised", R"({\rtf1\ansi m\super 2\nosupersub  H\sub 2\sub0 O x\up6 up\up0\par})",
                      "m2 H2O xup\n", {"\"2\" [super]", "\"2\" [sub]", "\"up\" [up6]"}},
        ConstructCase{"HiddenAndDeletedText", R"({\rtf1\ansi shown \v hidden \v0 again {\deleted gone }{\revised new}\par})",
                      "shown again new\n"},
        // ---- 7. tables
        ConstructCase{"SimpleTable",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0\n"
                      "\\trowd\\trgaph108\\trleft-108\\cellx3000\\cellx6000\n\\pard\\intbl \\'c8\\'ec\\'ff\\cell \\'c4\\'e0\\'f2\\'e0\\cell\\row\n"
                      "\\trowd\\trgaph108\\trleft-108\\cellx3000\\cellx6000\n\\pard\\intbl A\\cell B\\cell\\row\n\\pard after\\par}",
                      "Имя\nДата\nA\nB\nafter\n",
                      {"TABLE level=1 rows=2 edges=-108,3000,6000", "ROW", "CELL col=0", "\"Имя\"", "/CELL\nCELL col=1",
                       "\"Дата\"", "/ROW\nROW", "\"B\"", "/TABLE", "\"after\""}},
        ConstructCase{"RowDefinitionRepeated",
                      "{\\rtf1\\ansi\n\\trowd\\cellx3000\\cellx6000\\pard\\intbl A\\cell B\\cell\n"
                      "\\pard\\intbl{\\trowd\\cellx3000\\cellx6000\\row}\n\\trowd\\cellx3000\\cellx6000\\pard\\intbl C\\cell D\\cell\n"
                      "\\pard\\intbl{\\trowd\\cellx3000\\cellx6000\\row}\\pard\\par}",
                      "A\nB\nC\nD\n\n", {"TABLE level=1 rows=2 edges=0,3000,6000", "/TABLE\nP"}},
        ConstructCase{"HorizontalMerge",
                      "{\\rtf1\\ansi\n\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl Wide\\cell\\cell C\\cell\\row\n"
                      "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl 1\\cell 2\\cell 3\\cell\\row\\pard\\par}",
                      "Wide\n\nC\n1\n2\n3\n\n",
                      {"TABLE level=1 rows=2 edges=0,2000,4000,6000", "CELL col=0 span=2", "\"Wide\"", "CELL col=1 covered",
                       "CELL col=2", "\"C\"", "ROW", "CELL col=0\n", "CELL col=1\n", "CELL col=2\n"}},
        ConstructCase{"WiderCellSpansColumns",
                      "{\\rtf1\\ansi\\trowd\\cellx6000\\pard\\intbl Wide\\cell\\row\n"
                      "\\trowd\\cellx2000\\cellx6000\\pard\\intbl 1\\cell 2\\cell\\row\\pard\\par}",
                      "Wide\n1\n2\n\n", {"edges=0,2000,6000", "CELL col=0 span=2", "\"Wide\"", "CELL col=0\n", "CELL col=1\n"}},
        ConstructCase{"NearlyEqualEdgesShareAColumn",
                      "{\\rtf1\\ansi\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx3007\\cellx6000\\pard\\intbl c\\cell d\\cell\\row"
                      "\\trowd\\cellx10\\cellx3000\\pard\\intbl e\\cell f\\cell\\row\\pard\\par}",
                      "a\nb\nc\nd\ne\nf\n\n",
                      // 3000 and 3007 are one edge; a cell 10 twips wide keeps its own.
                      {"TABLE level=1 rows=3 edges=0,10,3000,6000\n", "CELL col=0 span=2\n\"c\"", "CELL col=2\n\"d\"", "CELL col=0\n\"e\""}},
        ConstructCase{"VerticalMerge",
                      "{\\rtf1\\ansi\n\\trowd\\clvmgf\\cellx3000\\cellx6000\\pard\\intbl Tall\\cell A\\cell\\row\n"
                      "\\trowd\\clvmrg\\cellx3000\\cellx6000\\pard\\intbl\\cell B\\cell\\row\\pard\\par}",
                      "Tall\nA\n\nB\n\n", {"CELL col=0 rowspan=2", "\"Tall\"", "ROW", "CELL col=0 covered", "CELL col=1", "\"B\""}},
        ConstructCase{"VerticalMergeWithoutStart",
                      "{\\rtf1\\ansi\\trowd\\clvmrg\\cellx3000\\pard\\intbl x\\cell\\row\\pard\\par}", "x\n\n",
                      {"CELL col=0\n\"x\""}},
        ConstructCase{"ParagraphsInACellAndPardInARow",
                      "{\\rtf1\\ansi\n\\trowd\\cellx3000\\cellx6000\n\\pard\\intbl first\\par second\\cell\n\\pard B\\cell\\row\\pard\\par}",
                      "first\nsecond\nB\n\n", {"TABLE level=1 rows=1", "\"first\"", "\"second\"", "/CELL\nCELL col=1", "\"B\"", "/TABLE"}},
        ConstructCase{"IrregularRows",
                      "{\\rtf1\\ansi Fax\\cell Phone\\cell\\par\n\\trowd\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row\n"
                      "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl x\\cell\\row\n\\trowd\\cellx3000\\pard\\intbl open\\cell\n",
                      "Fax\nPhone\n\na\nb\nc\nx\nopen\n",
                      {"\"Fax\"\nP", "\"Phone\"\nP", "TABLE level=1 rows=3 edges=0,2000,3000,4000,4440,5880,6000",
                       "CELL col=0 span=2\n\"a\"", "CELL col=2 span=2\n\"b\"", "CELL col=4\n\"c\"", "ROW",
                       "CELL col=0\n\"x\"", "CELL col=1 span=2\n/CELL", "\"open\"", "/TABLE"}},
        ConstructCase{"NestedTable",
                      "{\\rtf1\\ansi\n\\trowd\\cellx6000\n\\pard\\intbl\\itap1 Outer\\par\n\\pard\\intbl\\itap2 In1\\nestcell In2\\nestcell\n"
                      "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}\n{\\nonesttables In1 In2\\par}\n"
                      "\\pard\\intbl\\itap1\\cell\\row\\pard\\par}",
                      "Outer\nIn1\nIn2\n\n\n",
                      {"TABLE level=1 rows=1 edges=0,6000", "CELL col=0", "\"Outer\"", "TABLE level=2 rows=1 edges=0,2000,4000",
                       "\"In1\"", "\"In2\"", "/TABLE\nP\n/CELL", "/TABLE"}},
        ConstructCase{"InconsistentNestingLevels",
                      "{\\rtf1\\ansi\\trowd\\cellx5000\n\\pard\\intbl\\itap2 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\n"
                      "\\pard\\intbl\\itap5 b\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\n\\pard\\intbl\\itap1 c\\cell\\row}",
                      "a\nb\nc\n", {"TABLE level=1", "TABLE level=2", "\"a\"", "TABLE level=3", "\"b\"", "\"c\"", "/TABLE"}},
        ConstructCase{"CellBordersShadingAlignment",
                      "{\\rtf1\\ansi{\\colortbl;\\red200\\green200\\blue200;}\n\\trowd\\trqc\\trhdr\\trftsWidth2\\trwWidth5000"
                      "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrdb\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clcbpat1"
                      "\\clvertalc\\clftsWidth2\\clwWidth5000\\cellx3000\n\\pard\\intbl\\qc H\\cell\\row\\pard\\par}",
                      "H\n\n", {"ROW header", "CELL col=0 vcenter bg=#c8c8c8 borders=t:s;l:s;b:db;r:s;", "P [qc]"}},
        // Word writes the left padding as \clpadt and the top one as \clpadl.
        ConstructCase{"CellPaddingSides",
                      "{\\rtf1\\ansi\\trowd\\trgaph108\\trpaddb20\\trpaddfb3\\cellx3000\\clpadt0\\clpadft3\\clpadl40\\clpadfl3"
                      "\\clpadr50\\clpadfr0\\cellx6000\\pard\\intbl a\\cell b\\cell\\row\\pard\\par}",
                      "a\nb\n\n", {"CELL col=0 pad=108,108,0,20", "CELL col=1 pad=0,108,40,20"}},
        // ---- 8. lists
        ConstructCase{"WordBulletList",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f2\\fcharset2 Symbol;}}\n"
                      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\'b7;}"
                      "{\\levelnumbers;}\\f2\\fi-360\\li720}\\listid7}}\n{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n"
                      "{\\listtext\\pard\\plain\\f2\\'b7\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720\\f0 \\'cf\\'f3\\'ed\\'ea\\'f2\\par}",
                      "•\tПункт\n", {"\"•\" [font=Symbol marker]", "TAB [font=Symbol marker]", "\"Пункт\"", "P [li720 fi-360]"}},
        ConstructCase{"ListMarkerBeforeATableParagraph",
                      "{\\rtf1\\ansi\\trowd\\cellx3000{\\listtext 1.\\tab}\\pard\\intbl item\\cell\\row\\pard\\par}", "1.\titem\n\n",
                      {"CELL col=0\n\"1.\" [marker]"}},
        ConstructCase{"NumberedListUnresolved",
                      "{\\rtf1\\ansi{\\*\\listoverridetable{\\listoverride\\listid99\\ls3}}\n{\\listtext 1.\\tab}\\pard\\ls2\\ilvl0\\fi-360\\li720 first\\par\n"
                      "{\\listtext 2.\\tab}\\pard\\ls2\\ilvl0\\fi-360\\li720 second\\par\n\\pard\\ls3\\ilvl12 text\\par}",
                      "1.\tfirst\n2.\tsecond\ntext\n"},
        ConstructCase{"LegacyParagraphNumbering",
                      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f2\\fcharset2 Symbol;}}\n"
                      "{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360 item\\par}",
                      "•\titem\n"},
        // Markers the file leaves to the reader: from the list table when
        // \listtext is missing or holds no text, from \pn otherwise.
        ConstructCase{"ListNumbersFromTheListTable",
                      "{\\rtf1\\ansi{\\*\\listtable{\\list\\listtemplateid5{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
                      "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1{\\leveltext\\'04\\'00.\\'01);}}"
                      "{\\listname ;}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n"
                      "\\pard\\ls1 one\\par{\\listtext\\tab}\\pard\\ls1 two\\par\\pard\\ls1\\ilvl1 sub\\par\\pard\\ls1\\ilvl1 sub\\par"
                      "{\\listtext 9.\\tab}\\pard\\ls1 three\\par\\pard\\ls1\\ilvl1 again\\par\\pard plain\\par}",
                      "1.\tone\n2.\ttwo\n2.a) sub\n2.b) sub\n9.\tthree\n3.a) again\nplain\n",
                      {"\"1.\" [marker]\nTAB [marker]\n\"one\""}},
        // A marker of spaces only (as AbiWord writes for \pn numbers) gives way to
        // the number; \levelnfc22 numbers have two digits.
        ConstructCase{"ListNumbersBehindBlankMarkers",
                      "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc22\\levelstartat1{\\leveltext\\'02\\'00.;}}\\listid3}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid3\\ls1}}\n"
                      "{\\pntext  \\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\li720\\fi-360 first\\par"
                      "\\pard\\ls1 zero\\par\\pard\\ls1 again\\par}",
                      "1.\tfirst\n01.\tzero\n02.\tagain\n"},
        ConstructCase{"ListBulletsInSymbolFonts",
                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f3\\fcharset128 OpenSymbol;}}"
                      "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}\\f1}\\listid1}"
                      "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\'b7;}\\f1}\\listid2}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}\n"
                      "\\pard\\ls1\\f0 a\\par\\pard\\ls2 b\\par{\\listtext\\f3 \\'95\\tab}\\pard\\f0 c\\par}",
                      "•\ta\n•\tb\n•\tc\n"},
        ConstructCase{"LegacyNumbersAndBullets",
                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\n"
                      "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}one\\par\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}two\\par"
                      "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart4{\\pntxtb (}{\\pntxta )}}four\\par"
                      "\\pard{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart2{\\pntxta )}}b\\par"
                      "\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}item\\par\\pard after\\par}",
                      "1.\tone\n2.\ttwo\n(IV)\tfour\nb)\tb\n•\titem\nafter\n"},
        // ---- 9. fields, notes, headers
        ConstructCase{"Hyperlink",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/\"}}"
                      "{\\fldrslt{\\ul\\cf1 \\'f1\\'f1\\'fb\\'eb\\'ea\\'e0}}}\\par}",
                      "ссылка\n", {"LINK https://example.org/", "\"ссылка\" [font=Arial ul]", "/LINK"}},
        ConstructCase{"BookmarkHyperlink", R"({\rtf1\ansi {\field{\*\fldinst HYPERLINK \\l "part2"}{\fldrslt go}}\par})",
                      "go\n", {"LINK #part2"}},
        ConstructCase{"FieldResultsShown",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 p.{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} "
                      "{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE}{\\fldrslt 2}} > 1 \"x\" \"y\"}{\\fldrslt x}}{\\field{\\*\\fldinst DATE}} "
                      "{\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0{\\*\\ffname Text1}}}}}{\\fldrslt \\'d4\\'c8\\'ce}}\\par}",
                      "p.3 x ФИО\n"},
        ConstructCase{"BookmarksAndComments",
                      R"({\rtf1\ansi {\*\bkmkstart p1}Text{\*\bkmkend p1} word{\*\atnid AB}{\*\atnauthor Author}\chatn{\*\annotation{\*\atndate 1}\pard\plain comment}\par})",
                      "Text word\n"},
        ConstructCase{"Footnotes", R"({\rtf1\ansi Text{\super\chftn}{\footnote\pard\plain{\super\chftn} Note.}\par more\par})",
                      "Text1\nmore\n", {"\"1\" [super]"}},
        ConstructCase{"HeadersAndFooters",
                      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\titlepg\n{\\header\\pard\\qc\\f0 \\'d8\\'e0\\'ef\\'ea\\'e0\\par}"
                      "{\\headerf\\pard\\qc first\\par}{\\footer\\pard\\qr\\chpgn\\par}\n\\pard body\\par}",
                      "body\n"},
        ConstructCase{"OutlookHtmlEncapsulated",
                      R"({\rtf1\ansi\ansicpg1252\fromhtml1{\fonttbl{\f4\fcharset204 Arial;}}{\*\htmltag19 <html>}\htmlrtf {\htmlrtf0 \f4 \'c4\'e0\htmlrtf}\htmlrtf0 {\*\htmltag148 </html>}\par})",
                      "Да\n"},
        // ---- 10. pictures
        ConstructCase{"PngPictureInHex",
                      "{\\rtf1\\ansi{\\pict\\pngblip\\picw1\\pich1\\picwgoal960\\pichgoal480\\picscalex50\\picscaley50 " +
                          kPng1x1.substr(0, 40) + "\r\n" + kPng1x1.substr(40) + "5}after\\par}",
                      "after\n", {"PICT png 480x240 70", "\"after\""}},
        ConstructCase{"JpegPictureInBinary",
                      Bytes("{\\rtf1\\ansi{\\pict\\jpegblip\\picwgoal100\\pichgoal100\\bin5 {}\\\0}}x}"), "x\n",
                      {"PICT jpeg 100x100 5", "\"x\""}},
        ConstructCase{"ShapePictureOverFallback",
                      "{\\rtf1\\ansi{\\*\\shppict{\\pict\\pngblip\\picwgoal960\\pichgoal480 " + kPng1x1 +
                          "}}{\\nonshppict{\\pict\\wmetafile8\\picw1693\\pich846\\picwgoal960\\pichgoal480 0100090000}}\\par}",
                      "\n", {"PICT png 960x480 70\nP"}},
        ConstructCase{"MetafileAndCorruptPicture",
                      "{\\rtf1\\ansi{\\pict\\wmetafile8\\picw1693\\pich846\\picwgoal960\\pichgoal480 0100090000}"
                      "{\\pict\\pngblip\\picwgoal960\\pichgoal480 89504e47zz}after\\par}",
                      "after\n", {"PICT wmf 960x480 0", "PICT png 960x480 4", "\"after\""}},
        ConstructCase{"ShapesAndObjects",
                      "{\\rtf1\\ansi{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom1000{\\sp{\\sn pib}{\\sv {\\pict\\pngblip"
                      "\\picwgoal2000\\pichgoal1000 " + kPng1x1 + "}}}{\\sp{\\sn fFilled}{\\sv 0}}}{\\shprslt{\\pict\\wmetafile8 0100}}}\n"
                      "{\\object\\objemb{\\*\\objclass Excel.Sheet.8}\\objw2000\\objh1000{\\*\\objdata 01050000020000}{\\result{\\pict\\pngblip"
                      "\\picwgoal2000\\pichgoal1000 " + kPng1x1 + "}}}\\par}",
                      "\n", {"PICT png 2000x1000 70", "PICT png 2000x1000 70\nP"}},
        // ---- 11. limits
        ConstructCase{"ReferencesToNothing",
                      R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}}\f7\s99\cf44\ls55\cs12 \'c4\'e0\par})",
                      "Да\n", {"\"Да\" [font=Arial]"}}),
    [](const ::testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// Inputs that are not RTF are refused, whatever else they hold, at the offset where
// "{\rtf" should have begun: after a byte-order mark and white space.
struct NotRtfCase {
    const char* name;
    std::string input;
    std::size_t offset;
};

class NotRtf : public ::testing::TestWithParam<NotRtfCase> {};

TEST_P(NotRtf, IsRefusedWithItsOffset) {
    RtfReader reader;
    testing::EventTrace events;
    try {
        reader.Read(GetParam().input, events);
        FAIL() << "accepted";
    } catch (const NotRtfError& error) {
        EXPECT_NE(std::string(error.what()).find("not an RTF document"), std::string::npos);
        EXPECT_EQ(error.Offset(), GetParam().offset);
    }
    EXPECT_EQ(events.trace, "");
}

INSTANTIATE_TEST_SUITE_P(Rtf, NotRtf,
                         ::testing::Values(NotRtfCase{"Empty", "", 0}, NotRtfCase{"OnlyWhiteSpace", "   \r\n", 5},
                                           NotRtfCase{"PlainText", "foobar", 0},
                                           NotRtfCase{"ByteBeforeTheBrace", "/{\\rtf1 x}", 0},
                                           NotRtfCase{"CutShortAfterWhiteSpace", "\t {\\rt", 2},
                                           NotRtfCase{"MarkThenNoBackslash", "\xEF\xBB\xBF{rtf1}", 3},
                                           NotRtfCase{"MarkSpaceThenOtherWord", "\xEF\xBB\xBF \n{\\pict\\rtf1}", 5}),
                         [](const ::testing::TestParamInfo<NotRtfCase>& info) { return std::string(info.param.name); });

TEST(NotRtfMessage, NamesTheOffset) {
    try {
        RtfReader reader;
        testing::EventTrace events;
        reader.Read("  <html>", events);
        FAIL() << "accepted";
    } catch (const NotRtfError& error) {
        EXPECT_NE(std::string(error.what()).find("at offset 2"), std::string::npos) << error.what();
    }
}

TEST(PlainTextReading, ShowsBytesThatAreNotRtfAsWindows1251) {
    EXPECT_EQ(DocumentText("\xcf\xf0\xe8\xe2\xe5\xf2, {\\b world}\r\n"), "Привет, {\\b world}\r\n");
    EXPECT_EQ(DocumentText("{\\rtf1 \\b x}"), "x\n");
}

}  // namespace
}  // namespace velmora::rtf
