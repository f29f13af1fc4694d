// Formats are compared in blocks of bytes; a change to any one field, the first
// and last of each block included, must still make two formats differ. The tape
// dedupes formats by this comparison, so a missed field would hand one run or
// paragraph another's format.
#include "document_sink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmora::rtf {
namespace {

// `change` applied to a copy of `base` must make it differ, both ways round,
// while a copy of the changed format still equals it.
template <typename Format, typename Change>
void ExpectChangeMakesFormatsDiffer(const Format& base, const Change& change) {
    Format changed = base;
    change(changed);
    EXPECT_FALSE(changed == base);
    EXPECT_FALSE(base == changed);
    const Format copy = changed;
    EXPECT_TRUE(copy == changed);
}

struct CharCase {
    const char* name;
    std::function<void(CharFormat&)> change;
};

class CharFormatCompare : public testing::TestWithParam<CharCase> {};

TEST_P(CharFormatCompare, OneChangedFieldMakesFormatsDiffer) {
    ExpectChangeMakesFormatsDiffer(CharFormat{}, GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CharFormatCompare,
    testing::Values(CharCase{"FontName", [](CharFormat& f) { f.fontName = u"Arial"; }},
                    CharCase{"FontFamily", [](CharFormat& f) { f.fontFamily = FontFamily::Swiss; }},
                    CharCase{"FontSize", [](CharFormat& f) { f.fontSize = 28; }},
                    CharCase{"Raise", [](CharFormat& f) { f.raise = -6; }},
                    CharCase{"Underline", [](CharFormat& f) { f.underline = Underline::Wave; }},
                    CharCase{"Vertical", [](CharFormat& f) { f.vertical = VerticalPosition::Subscript; }},
                    CharCase{"Bold", [](CharFormat& f) { f.bold = true; }},
                    CharCase{"ListMarker", [](CharFormat& f) { f.listMarker = true; }},
                    CharCase{"ColorRed", [](CharFormat& f) { f.color.red = 1; }},
                    CharCase{"ColorSet", [](CharFormat& f) { f.color.isSet = true; }},
                    CharCase{"BackgroundBlue", [](CharFormat& f) { f.background.blue = 200; }},
                    CharCase{"BackgroundSet", [](CharFormat& f) { f.background.isSet = true; }}),
    [](const testing::TestParamInfo<CharCase>& info) { return std::string(info.param.name); });

TEST(CharFormatCompareFonts, SameNameInAnotherBufferIsTheSameFont) {
    const std::u16string first = u"Times New Roman";
    const std::u16string second = first;
    CharFormat a;
    CharFormat b;
    a.fontName = first;
    b.fontName = second;
    EXPECT_TRUE(a == b);
}

struct ParagraphCase {
    const char* name;
    std::function<void(ParagraphFormat&)> change;
};

class ParagraphFormatCompare : public testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphFormatCompare, OneChangedFieldMakesFormatsDiffer) {
    ParagraphFormat base;
    base.tabs.count = 1;
    base.tabs[0].position = 720;
    ExpectChangeMakesFormatsDiffer(base, GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ParagraphFormatCompare,
    testing::Values(
        ParagraphCase{"Alignment", [](ParagraphFormat& p) { p.alignment = Alignment::Justify; }},
        ParagraphCase{"TabCount", [](ParagraphFormat& p) { p.tabs.count = 2; }},
        ParagraphCase{"LeftIndent", [](ParagraphFormat& p) { p.leftIndent = 360; }},
        ParagraphCase{"LineSpacing", [](ParagraphFormat& p) { p.lineSpacing = 276; }},
        ParagraphCase{"BackgroundSet", [](ParagraphFormat& p) { p.background.isSet = true; }},
        ParagraphCase{"TopBorderStyle", [](ParagraphFormat& p) { p.borderTop.style = BorderStyle::Single; }},
        ParagraphCase{"TopBorderWidth", [](ParagraphFormat& p) { p.borderTop.width = 15; }},
        ParagraphCase{"LeftBorderSpacing", [](ParagraphFormat& p) { p.borderLeft.spacing = 40; }},
        ParagraphCase{"RightBorderColorSet", [](ParagraphFormat& p) { p.borderRight.color.isSet = true; }},
        ParagraphCase{"TabPosition", [](ParagraphFormat& p) { p.tabs[0].position = 1440; }},
        ParagraphCase{"TabLeader", [](ParagraphFormat& p) { p.tabs[0].leader = TabLeader::Dots; }}),
    [](const testing::TestParamInfo<ParagraphCase>& info) { return std::string(info.param.name); });

TEST(ParagraphFormatCompareTabs, StopsBeyondTheCountDoNotCount) {
    ParagraphFormat a;
    ParagraphFormat b;
    b.tabs[3].position = 2880;  // left over from an earlier, longer tab list
    EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace velmora::rtf
