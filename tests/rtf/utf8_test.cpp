// UTF-16 to UTF-8 as the text tool and the tests print it: every length of
// sequence, broken surrogates, soft hyphens, and appending to what is there.
#include "plain_text_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::rtf {
namespace {

struct Utf8Case {
    const char* name;
    std::u16string in;
    std::string out;
};

class Utf16ToUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf16ToUtf8, AppendsTheUtf8Form) {
    std::string out = "> ";
    AppendUtf16AsUtf8(GetParam().in, out);
    EXPECT_EQ(out, "> " + GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ToUtf8,
    testing::Values(Utf8Case{"Empty", u"", ""},
                    Utf8Case{"Ascii", u"Act No. 5\t", "Act No. 5\t"},
                    Utf8Case{"TwoBytes", u"Приказ №", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBA\xD0\xB0\xD0\xB7 \xE2\x84\x96"},
                    Utf8Case{"ThreeBytesOnly", u"\u20AC\u20AC\uFFFF", "\xE2\x82\xAC\xE2\x82\xAC\xEF\xBF\xBF"},
                    Utf8Case{"SurrogatePair", u"a\U0001F4A9b", "a\xF0\x9F\x92\xA9" "b"},
                    Utf8Case{"LoneLowHalf", std::u16string{u'a', char16_t{0xDC00}, u'b'}, "a\xEF\xBF\xBD" "b"},
                    Utf8Case{"HighHalfAtTheEnd", std::u16string{u'a', char16_t{0xD83D}}, "a\xEF\xBF\xBD"},
                    Utf8Case{"TwoHighHalves", std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDCA9}},
                             "\xEF\xBF\xBD\xF0\x9F\x92\xA9"},
                    Utf8Case{"SoftHyphenDropped", u"тру\u00ADдовой", "\xD1\x82\xD1\x80\xD1\x83\xD0\xB4\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB9"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::rtf
