// Fields whose text the reader makes itself: a DATE field's picture.
#include "field_instructions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DateCase {
    const char* name;
    std::u16string instruction;
    std::u16string shown;
};

class FieldDate : public testing::TestWithParam<DateCase> {};

TEST_P(FieldDate, FollowsItsPicture) {
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;  // January
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 7;
    when.tm_sec = 9;
    EXPECT_EQ(velmora::rtf::FormatFieldDate(GetParam().instruction, when), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, FieldDate,
    testing::Values(DateCase{"NoPicture", u" DATE ", u"05.01.2027"},
                    DateCase{"Quoted", u"DATE \\@ \"dd.MM.yyyy\" \\* MERGEFORMAT", u"05.01.2027"},
                    DateCase{"ShortForms", u"DATE \\@ \"d.M.yy\"", u"5.1.27"},
                    DateCase{"TimeAndText", u"DATE \\@ \"HH:mm:ss 'h' h\"", u"14:07:09 h 2"},
                    DateCase{"Unquoted", u"DATE \\@ yyyy-MM-dd", u"2027-01-05"},
                    DateCase{"Unclosed", u"DATE \\@ \"dd", u"05"}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST(FieldKind, ByTheInstructionsFirstWord) {
    using velmora::rtf::FieldKind;
    EXPECT_EQ(velmora::rtf::KindOfField(u" PAGE "), FieldKind::Page);
    EXPECT_EQ(velmora::rtf::KindOfField(u"page\\* Arabic"), FieldKind::Page);
    EXPECT_EQ(velmora::rtf::KindOfField(u"NUMPAGES"), FieldKind::PageCount);
    EXPECT_EQ(velmora::rtf::KindOfField(u"DATE \\@ \"d\""), FieldKind::Date);
    EXPECT_EQ(velmora::rtf::KindOfField(u"PAGEREF x"), FieldKind::Other);
    EXPECT_EQ(velmora::rtf::KindOfField(u""), FieldKind::Other);
}

}  // namespace
