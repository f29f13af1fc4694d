#include "document_library.h"
#include "kazakh_stemmer.h"
#include "keyboard_layout.h"
#include "template_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using velmora::search::IndexedTemplate;
using velmora::search::SearchHit;
using velmora::search::SearchNote;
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

IndexedTemplate entry(int position, std::string caption, std::u16string body, std::u16string bodyKk = {},
                      std::u16string guidance = {}, std::string captionKk = {})
{
    IndexedTemplate indexed;
    indexed.position = position;
    indexed.caption = std::move(caption);
    indexed.captionKk = std::move(captionKk);
    indexed.body = std::move(body);
    indexed.bodyKk = std::move(bodyKk);
    indexed.guidance = std::move(guidance);
    return indexed;
}

// ---------------------------------------------------------------- matching and ranking, on a tiny index

class SmallIndexTest : public ::testing::Test {
protected:
    SmallIndexTest()
        : m_index({entry(0, "Приказ_об_увольнении", u"Работник уволен. Подпись. Трудовой договор расторгнут."),
                   entry(1, "Заявление_на_отпуск", u"Прошу предоставить ОТПУСК. Расчёт по уволенным работникам"),
                   entry(2, "Договор", u"Иностранный работник; по соглашению сторон. Стороны пришли к соглашению.",
                         u"Еңбек шартын тараптардың келісімі бойынша бұзу", {}, "Шарт"),
                   entry(3, "Справка", u"Мигранту выдана справка о том, что он работает у работодателя с января, и о его должности, соглашение",
                         {}, u"Справку выдают по соглашению сторон и по требованию"),
                   entry(4, "Инструкция", u"Пожарная безопасность: огнетушитель, эвакуация; по по по по по по.",
                         u"Өрт қауіпсіздігі: демалыс күндері де сақталады")},
                  "# test\nиностранец, иностранный, мигрант\nзарплата, заработная плата\nдемалыс, отпуск\n")
    {
    }
    std::vector<int> find(const char* query) const { return positionsOf(m_index.Find(Utf16FromUtf8(query))); }

    TemplateIndex m_index;
};

TEST_F(SmallIndexTest, QueriesFindTheRightTemplatesInOrder)
{
    struct Case {
        const char* name;
        const char* query;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"empty query gives all in order", "  ", {0, 1, 2, 3, 4}},
        {"case and е for ё", "РАСЧЕТ ", {1}},
        {"word beginning while typing", "подп", {0}},
        {"stem across forms, caption first", "увольнение ", {0, 1}},
        {"synonym", "иностранец ", {2, 3}},
        {"phrase and field ahead of guidance", "по соглашению сторон ", {2, 3}},
        {"finished stop words alone are no query", "по и на ", {0, 1, 2, 3, 4}},
        {"a stop word being typed is a beginning", "по", {4, 0}},
        {"Kazakh by its endings", "шарты ", {2}},
        {"Kazakh synonym finds the Russian text", "демалыс ", {1, 4}},
        {"nothing at all", "фотосинтез ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.query), c.expected) << c.name;
}

TEST(TemplateIndexRanking, CaptionWithTheUsersOwnWordBeatsASynonymCaption)
{
    // Both captions match «увольнение», one only through its synonym; that one has more hits in its text.
    TemplateIndex index({entry(0, "Уведомление_о_расторжении", u"Расторжение. Расторжение. Расторжение."),
                         entry(1, "Приказ_об_увольнении", u"Работник уволен")},
                        "увольнение, расторжение\n");
    EXPECT_EQ(positionsOf(index.Find(u"увольнение ")), (std::vector<int>{1, 0}));
    EXPECT_EQ(positionsOf(index.Find(u"расторжение ")), (std::vector<int>{0, 1}));
}

TEST_F(SmallIndexTest, TellsWhatTheListIs)
{
    struct Case {
        const char* name;
        const char* query;
        SearchNote note;
        std::string readAs;
        int first;
    };
    const Case cases[] = {
        {"every word in a caption", "приказ увольнение ", SearchNote::None, "", 0},
        {"one word missing", "приказ увольнение фотосинтез ", SearchNote::NotEveryWord, "", 0},
        {"only in the text", "огнетушитель ", SearchNote::NoGoodMatch, "", 4},
        {"wrong layout read", "gj;fhyfz ", SearchNote::NoGoodMatch, "пожарная", 4},
        {"typo within the stem's reach", "увольненние ", SearchNote::None, "", 0},
        {"typo mended", "огнетушиетль ", SearchNote::NoGoodMatch, "огнетушитель", 4},
        {"typo while typing", "отпсук", SearchNote::None, "отпуск", 1},
    };
    for (const Case& c : cases) {
        const auto result = m_index.Search(Utf16FromUtf8(c.query));
        ASSERT_FALSE(result.hits.empty()) << c.name;
        EXPECT_EQ(result.hits.front().position, c.first) << c.name;
        EXPECT_EQ(result.note, c.note) << c.name;
        EXPECT_EQ(result.readAs, c.readAs) << c.name;
    }
    const auto nothing = m_index.Search(u"фотосинтезз ");
    EXPECT_TRUE(nothing.hits.empty());
    EXPECT_EQ(nothing.note, SearchNote::NothingFound);
    EXPECT_EQ(m_index.Search(u"эваукация ").readAs, "эвакуация");
    EXPECT_EQ(m_index.Search(u"эваукацияя ").suggestion, "эвакуация");
}

TEST_F(SmallIndexTest, HitsAreWholeWordsWithoutStopWords)
{
    const std::u16string text = u"Ёлка: по работнику УВОЛЕН, а не Уволен\u00ADным по соглашению.";
    const auto ranges = m_index.HitsIn(text, u"по увольнение ");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(text.substr(ranges[0].begin, ranges[0].length), u"УВОЛЕН");
    EXPECT_EQ(text.substr(ranges[1].begin, ranges[1].length), u"Уволен\u00ADным");
    EXPECT_TRUE(m_index.HitsIn(text, u"  ").empty());
    const std::u16string kazakh = u"Еңбек шарттың талаптары";
    const auto kazakhRanges = m_index.HitsIn(kazakh, u"шарты ");
    ASSERT_EQ(kazakhRanges.size(), 1u);
    EXPECT_EQ(kazakh.substr(kazakhRanges[0].begin, kazakhRanges[0].length), u"шарттың");
}

TEST(KazakhStemTest, EndingsMeetInOneStem)
{
    const std::vector<std::vector<const char*>> forms = {
        {"шарт", "шарты", "шартын", "шарттың", "шартқа", "шарттар", "шарттарын"},
        {"бұйрық", "бұйрығы", "бұйрыққа", "бұйрықпен", "бұйрықтың"},
        {"демалыс", "демалысы", "демалысқа", "демалыстың", "демалыстар"},
        {"еңбек", "еңбегі", "еңбектің"},
    };
    for (const auto& group : forms)
        for (const char* form : group)
            EXPECT_EQ(velmora::search::KazakhStem(form), velmora::search::KazakhStem(group.front())) << form;
    EXPECT_EQ(velmora::search::KazakhStem("акт"), "акт");  // too short to lose a letter
}

TEST(KeyboardLayoutTest, KeysReadInTheOtherLayout)
{
    EXPECT_EQ(velmora::search::LatinKeysAsCyrillic(u"jngecr"), u"отпуск");
    EXPECT_EQ(velmora::search::LatinKeysAsCyrillic(u"ghbrfp j ghbtvt,"), u"приказ о приемеб");
    EXPECT_EQ(velmora::search::LatinKeysAsCyrillic(u"ЖЕ 1"), u"");
    EXPECT_EQ(velmora::search::CyrillicKeysAsLatin(u"зкшлфя"), u"prikaz");
}

// ---------------------------------------------------------------- the shipped templates

class ShippedIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_index = velmora::search::IndexShippedTemplates().release(); }
    static void TearDownTestSuite() { delete s_index; }
    static TemplateIndex* s_index;
};
TemplateIndex* ShippedIndexTest::s_index = nullptr;

TEST_F(ShippedIndexTest, EveryTemplateIsIndexedWithItsText)
{
    // A template the reader could not read would silently drop out of every search.
    EXPECT_EQ(s_index->TemplateCount(), velmora::DocumentCatalog().size());
    EXPECT_EQ(s_index->Find(u"").size(), velmora::DocumentCatalog().size());
    for (const auto& entry : velmora::DocumentCatalog()) {
        const auto block = velmora::StoredDocumentAt(entry.position);
        ASSERT_TRUE(block);
        EXPECT_GT(velmora::search::IndexText({reinterpret_cast<const char*>(block->data()), block->size()}).size(),
                  200u)
            << entry.caption;
    }
}

TEST_F(ShippedIndexTest, KazakhCaptionsAndTextsAreFound)
{
    // Each template with a Kazakh text is found by the words of its Kazakh caption.
    for (const auto& entry : velmora::DocumentCatalog()) {
        const std::string_view caption = velmora::KazakhCaptionAt(entry.position);
        if (caption.empty())
            continue;
        const auto hits = positionsOf(s_index->Find(Utf16FromUtf8(std::string(caption) + " ")));
        ASSERT_FALSE(hits.empty()) << caption;
        EXPECT_EQ(hits.front(), entry.position) << caption;
    }
}

}  // namespace
