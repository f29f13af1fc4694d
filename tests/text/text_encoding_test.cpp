// The text unit's conversions: strict and lenient UTF-8, UTF-16 with surrogates, and
// the code pages the documents and spreadsheets come in.
#include "text_encoding.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Utf8, StrictDecodingRefusesWhatIsNotText) {
    EXPECT_EQ(DecodeUtf8("Акт \xF0\x9F\x93\x84"), std::u32string(U"Акт \U0001F4C4"));
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0", "a\xFF"})
        EXPECT_FALSE(DecodeUtf8(bad)) << bad;
}

TEST(Utf8, LenientDecodingMarksEachStrayByte) {
    EXPECT_EQ(Utf16FromUtf8("\xD0\x90\xFF\xD0"), std::u16string(u"А\uFFFD\uFFFD"));
    EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x93\x84"), std::u16string(u"\U0001F4C4"));
}

TEST(Utf16, BackToUtf8KeepsPairsAndMarksLoneHalves) {
    EXPECT_EQ(Utf8FromUtf16(u"Қ\U0001F4C4"), "Қ\xF0\x9F\x93\x84");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(Utf8FromUtf16(std::u16string_view(lone, 4)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(CodePages, Windows1251BothWays) {
    EXPECT_EQ(Windows1251ToUtf8(std::string("\xC0\xEA\xF2 \xB9", 5) + '\0' + "5"), "Акт №5");
    EXPECT_EQ(EncodeWindows1251(U'Ж'), 0xC6);
    EXPECT_EQ(EncodeWindows1251(U'a'), 'a');
    EXPECT_FALSE(EncodeWindows1251(U'Қ'));  // Kazakh letters are not in it
}

TEST(CodePages, TablesByNumber) {
    const auto japanese = FindCodePageTable(932);
    ASSERT_TRUE(japanese);
    EXPECT_NE(japanese->rows, nullptr);
    const auto dos = FindCodePageTable(866);
    ASSERT_TRUE(dos);
    EXPECT_EQ(dos->rows, nullptr);
    EXPECT_EQ(dos->high[0], u'А');
    EXPECT_FALSE(FindCodePageTable(12345));
}

}  // namespace
}  // namespace velmora
