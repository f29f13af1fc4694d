#include "document_library.h"
#include "template_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using velmora::search::IndexedTemplate;
using velmora::search::SearchHit;
using velmora::search::TemplateIndex;
using velmora::search::TextRange;
using velmora::search::Utf16FromUtf8;

namespace {

std::vector<int> positionsOf(const std::vector<SearchHit>& hits)
{
    std::vector<int> positions;
    for (const SearchHit& hit : hits)
        positions.push_back(hit.position);
    return positions;
}

std::string captionAt(int position)
{
    return std::string(velmora::DocumentCatalog()[static_cast<std::size_t>(position)].caption);
}

// ---------------------------------------------------------------- matching rules, on a tiny index

class SmallIndexTest : public ::testing::Test {
protected:
    SmallIndexTest()
        : m_index({{0, "Приказ_об_увольнении", u"Работник уволен. Подпись"},
                   {1, "Заявление_на_отпуск", u"Прошу предоставить ОТПУСК. Расчёт по уволенным"},
                   {2, "Договор", u"Иностранный работник; по соглашению сторон"},
                   {3, "Справка", u"Мигранту выдана справка"}},
                  "# test\nиностранец иностранный мигрант\n")
    {
    }
    std::vector<int> find(const char* query) { return positionsOf(m_index.Find(Utf16FromUtf8(query))); }

    TemplateIndex m_index;
};

TEST_F(SmallIndexTest, QueriesFindTheRightTemplates)
{
    struct Case {
        const char* name;
        const char* query;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"empty query gives all in order", "  ", {0, 1, 2, 3}},
        {"case and е for ё", "РАСЧЕТ", {1}},
        {"ё in the query", "расчёт", {1}},
        {"word beginning", "подп", {0}},
        {"stem across forms, caption first", "увольнение", {0, 1}},
        {"synonym", "иностранец", {2, 3}},
        {"every word must match", "работник отпуск", {}},
        {"earlier short word is whole", "по соглашению", {2}},
        {"short word being typed is a beginning", "соглашению по", {2}},
        {"no hit", "фотосинтез", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.query), c.expected) << c.name;
}

TEST(TemplateIndexRanking, CaptionWithTheUsersOwnWordBeatsASynonymCaption)
{
    // Both captions match «увольнение», one only through its synonym; that one has more hits in its text.
    TemplateIndex index({{0, "Уведомление_о_расторжении", u"Расторжение. Расторжение. Расторжение."},
                         {1, "Приказ_об_увольнении", u"Работник уволен"}},
                        "увольнение расторжение\n");
    EXPECT_EQ(positionsOf(index.Find(u"увольнение")), (std::vector<int>{1, 0}));
    EXPECT_EQ(positionsOf(index.Find(u"расторжение")), (std::vector<int>{0, 1}));
}

TEST_F(SmallIndexTest, HitsCountCaptionAndTextWords)
{
    const auto hits = m_index.Find(u"уволен");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], (SearchHit{0, 2, 1}));  // «увольнении» in the caption, «уволен» in the text
    EXPECT_EQ(hits[1], (SearchHit{1, 1, 0}));
}

TEST_F(SmallIndexTest, HitsInTextAreWholeWordsInUtf16Units)
{
    const std::u16string text = u"Ёлка: Работник УВОЛЕН, а не уволь-\u00ADнение.";
    const auto ranges = m_index.HitsIn(text, u"увольнение");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(text.substr(ranges[0].begin, ranges[0].length), u"УВОЛЕН");
    EXPECT_EQ(text.substr(ranges[1].begin, ranges[1].length), u"уволь");
    EXPECT_TRUE(m_index.HitsIn(text, u"  ").empty());
}

// ---------------------------------------------------------------- the shipped templates

class ShippedIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_index = velmora::search::IndexShippedTemplates().release(); }
    static void TearDownTestSuite() { delete s_index; }
    static TemplateIndex* s_index;
};
TemplateIndex* ShippedIndexTest::s_index = nullptr;

TEST_F(ShippedIndexTest, FindsTheTemplatesAUserMeans)
{
    struct Case {
        const char* query;
        const char* firstCaption;          // the best match, when one is clearly best
        std::vector<const char*> include;  // found somewhere
    };
    const Case cases[] = {
        {"иностран", "Трудовой_договор_с_мигрантом", {}},
        {"увольнение", "Приказ_об_увольнении",
         {"Приказ_о_прекращении_трудового_договора", "Приказ_о_расторжении_трудового_договора"}},
        {"отпуск", nullptr, {"График_отпусков", "Заявление_на_отпуск", "Приказ_о_предоставлении_отпуска"}},
        {"договор директор", "Трудовой_договор_с_директором_компании", {}},
        {"пожарн", "Инструкция_по_пожарной_безопасности", {}},
        {"расчёт компенсации", "Акт_о_расчете_компенсации_за_исп_лич_имущ", {}},
    };
    for (const Case& c : cases) {
        const auto found = positionsOf(s_index->Find(Utf16FromUtf8(c.query)));
        ASSERT_FALSE(found.empty()) << c.query;
        if (c.firstCaption) {
            EXPECT_EQ(captionAt(found.front()), c.firstCaption) << c.query;
        }
        for (const char* caption : c.include)
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](int p) { return captionAt(p) == caption; }))
                << c.query << " should find " << caption;
    }
    EXPECT_TRUE(s_index->Find(u"фотосинтез").empty());
    EXPECT_EQ(s_index->Find(u"").size(), 41u);
}

TEST_F(ShippedIndexTest, EveryTemplateHasText)
{
    // A template the reader could not read would silently drop out of every search.
    for (const auto& entry : velmora::DocumentCatalog()) {
        const auto block = velmora::FindStoredDocument(*velmora::ResourceNameOf(entry.position));
        ASSERT_TRUE(block);
        EXPECT_GT(velmora::search::IndexText({reinterpret_cast<const char*>(block->data()), block->size()}).size(),
                  200u)
            << entry.caption;
    }
}

}  // namespace
