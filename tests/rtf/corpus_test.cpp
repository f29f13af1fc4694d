// The public corpus: every file reads (or is refused, when it is not RTF), and
// its words are LibreOffice's, apart from the places where LibreOffice is
// known to read differently.
#include "read_file.h"
#include "plain_text_sink.h"
#include "rtf_reader.h"
#include "event_tape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::rtf {
namespace {

namespace fs = std::filesystem;

using velmora::testing::ReadWholeFile;

// Words of UTF-8 text: split at any Unicode space; byte order marks and
// optional hyphens are not part of words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const std::string unit = text.substr(i, length);
        i += length;
        char32_t c = b;
        if (length > 1) {
            c = b & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < unit.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(unit[k]) & 0x3F);
        }
        const bool space = c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
                           c == 0x2028 || c == 0x2029 || c == 0x3000 || c == 0x202F;
        if (c == 0xFEFF || c == 0xAD) continue;
        if (space) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += unit;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Words of `a` not matched by one in `b`, counting repeats.
std::multiset<std::string> Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::map<std::string, int> counts;
    for (const auto& w : b) ++counts[w];
    std::multiset<std::string> out;
    for (const auto& w : a)
        if (counts[w]-- <= 0) out.insert(w);
    return out;
}

struct KnownDifference {
    const char* file;
    std::multiset<std::string> missing;  // in LibreOffice's text, not in ours
    std::multiset<std::string> extra;    // in ours, not in LibreOffice's
    bool referenceLosesText = false;     // LibreOffice drops text we show: only check its words are ours
};

// Where LibreOffice is known to read differently (the entries of the constructs list).
const std::vector<KnownDifference>& KnownDifferences() {
    static const std::vector<KnownDifference> kKnown = {
        // 8.2: LibreOffice's text leaves out the \pntext and \pn numbers
        {"pandoc_list_legacy.rtf", {}, {"1.", "2.", "3.", "•", "•", "•"}},
        // 7.8: LibreOffice loses the text after an \itap jump
        {"pandoc_table_nested_malformed_itap.rtf", {}, {}, true},
        // 6.5: LibreOffice exports hidden text, which joins onto the next word
        {"rtfpipe_Issue50-1.rtf", {"kitIpnnceoid", "vbv"}, {"Ipnnceoid"}},
        {"rtfpipe_Issue51.rtf", {"reeI&W", "xnu"}, {"I&W"}},
        // 3.9: LibreOffice shows lone surrogates as "?"
        {"tika_testRTFInvalidUnicode.rtf", {"?here", "?", "??here"}, {"\uFFFD", "\uFFFD", "\uFFFD\uFFFD", "here", "here"}},
        // 8.2: LibreOffice's text writes every bullet as "•", whatever the list's character
        {"tika_testRTFListLibreOffice.rtf", {"•", "•", "•"}, {"–", "–", "–"}},
        {"tika_testRTFListMicrosoftWord.rtf", {"•", "•", "•", "•", "•"}, {"–", "–", "–", "-", "-"}},
        // 7.6: LibreOffice runs cells without a row definition together
        {"tika_testRTFTableCellSeparation2.rtf", {"StationFax"}, {"Station", "Fax"}},
    };
    return kKnown;
}

// Files that are not RTF; the view shows them as plain text.
const std::set<std::string> kRefused = {"rtfpipe_RtfParserTest_fail_0.rtf", "rtfpipe_RtfParserTest_fail_5.rtf"};

const fs::path kCorpus = VELMORA_RTF_CORPUS;

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kCorpus, error))
        if (entry.path().extension() == ".rtf") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("");  // reported as skipped below
    return names;
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, ReadsAndMatchesLibreOfficeWords) {
    if (GetParam().empty()) GTEST_SKIP() << "no RTF corpus in " << kCorpus << " (set VELMORA_RTF_CORPUS)";
    const std::string bytes = ReadWholeFile(kCorpus / GetParam());
    RtfReader reader;
    EventTape tape;
    if (kRefused.count(GetParam()) != 0) {
        EXPECT_THROW(reader.Read(bytes, tape), NotRtfError);
    } else {
        EXPECT_NO_THROW(reader.Read(bytes, tape));
    }

    const fs::path reference = kCorpus / "reference" / (fs::path(GetParam()).stem().string() + ".txt");
    if (!fs::exists(reference)) return;  // LibreOffice refuses the file
    const std::vector<std::string> ours = Words(DocumentText(bytes));
    const std::vector<std::string> theirs = Words(ReadWholeFile(reference));
    const auto known = std::find_if(KnownDifferences().begin(), KnownDifferences().end(),
                                    [&](const KnownDifference& k) { return GetParam() == k.file; });
    const std::multiset<std::string> missing = Difference(theirs, ours);
    const std::multiset<std::string> extra = Difference(ours, theirs);
    const std::multiset<std::string> noneExpected;
    EXPECT_EQ(missing, known == KnownDifferences().end() ? noneExpected : known->missing);
    if (known == KnownDifferences().end() || !known->referenceLosesText) {
        EXPECT_EQ(extra, known == KnownDifferences().end() ? noneExpected : known->extra);
    }
}

INSTANTIATE_TEST_SUITE_P(Rtf, Corpus, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.empty() ? "absent" : fs::path(info.param).stem().string();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST(ShippedDocuments, EveryTemplateReadsWithText) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(VELMORA_SHIPPED_DOCUMENTS)) {
        if (entry.path().extension() != ".rtf") continue;
        ++count;
        const std::string bytes = ReadWholeFile(entry.path());
        std::string text;
        PlainTextSink sink(text);
        RtfReader reader;
        ASSERT_NO_THROW(reader.Read(bytes, sink)) << entry.path();
        EXPECT_FALSE(Words(text).empty()) << entry.path();
    }
    EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace velmora::rtf
