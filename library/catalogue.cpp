// The list of templates, in the order the window shows them.
#include "document_library.h"

namespace velmora {

namespace {

constexpr TCatalogEntry entry(int position, std::string_view caption)
{
    // The catalogue's last entry keeps its plain picture while selected.
    return {position, caption, 0, position == kCatalogueCount - 1 ? 0 : 1, -1, -1};
}

constexpr std::array<TCatalogEntry, kDocumentCount> kCatalog{{
    entry(0, "Акт_об_отказе_по_поводу_опоздания"),
    entry(1, "Акт_об_отказе_от_объяснений_в_состоянии_опьянения"),
    entry(2, "График_отпусков"),
    entry(3, "Договор_о_полной_материальной_ответственности"),
    entry(4, "Договор_на_профессиональное_обучение"),
    entry(5, "Коллективный_договор"),
    entry(6, "Трудовой_договор"),
    entry(7, "Трудовой_договор_с_директором_компании"),
    entry(8, "Заявление_на_отпуск"),
    entry(9, "Инструкция_по_пожарной_безопасности"),
    entry(10, "Инструкция_по_безопасности_и_охране_труда"),
    entry(11, "Личная_карточка_работника"),
    entry(12, "Обязательство_о_неразглашении_коммерческой_тайны"),
    entry(13, "Отказ_о_возобновлении,трудового,договора"),
    entry(14, "Послужной_список"),
    entry(15, "Перечень_сведений_составляющих_коммерческую_тайну"),
    entry(16, "Положение_о_персонале"),
    entry(17, "Приказ_о_внесении_изменений_в_штатное_расписание"),
    entry(18, "Приказ_о_наделении_права_подписи"),
    entry(19, "Приказ_о_переводе_на_другую_работу"),
    entry(20, "Приказ_о_предоставлении_отпуска"),
    entry(21, "Приказ_о_прекращении_трудового_договора"),
    entry(22, "Приказ_о_расторжении_трудового_договора"),
    entry(23, "Приказ_об_увольнении"),
    entry(24, "Приказ_о_приеме_на_работу"),
    entry(25, "Протокол_собрания_согласительной_комиссии"),
    entry(26, "Приказ_о_безопасности_и_охране_труда"),
    entry(27, "Правила_по_безопасности_и_охране_труда"),
    entry(28, "Рекомендательное_письмо"),
    entry(29, "Типовые_правила_внутреннего_распорядка"),
    entry(30, "Уведомление_о_расторжении_трудового_договора"),
    entry(31, "Штатное_расписание"),
    entry(32, "Акт_о_расчете_компенсации_за_исп_лич_имущ"),
    entry(33, "Бухгалтерская_справка-расчет"),
    entry(34, "Докладная_записка"),
    entry(35, "Дополнительное_соглашение"),
    entry(36, "Заявление-согласие_работника_на_удержание_переплаты"),
    entry(37, "Заявление_с_просьбой_о_возмещении_перерасхода"),
    entry(38, "Приказ_об_изменении_условий_труда_(повышение)"),
    entry(39, "Приказ_об_изменении_условий_труда"),
    entry(40, "Трудовой_договор_с_мигрантом"),
    // More templates (stored as T_42 and on).
    entry(41, "Приказ_о_наложении_дисциплинарного_взыскания"),
    entry(42, "Приказ_о_досрочном_снятии_дисциплинарного_взыскания"),
    entry(43, "Приказ_о_направлении_работника_в_командировку"),
    entry(44, "Приказ_об_отзыве_из_оплачиваемого_ежегодного_трудового_отпуска"),
    entry(45, "Приказ_о_совмещении_должностей_и_замещении"),
    entry(46, "Приказ_о_привлечении_к_сверхурочной_работе"),
    entry(47, "Приказ_о_привлечении_к_работе_в_выходной_день"),
    entry(48, "Приказ_об_отстранении_от_работы"),
    entry(49, "Соглашение_о_расторжении_трудового_договора"),
}};

// Every entry sits at its own position, none left out (an entry missing from the
// table would be an empty caption).
constexpr bool everyEntryInPlace()
{
    for (int i = 0; i < kDocumentCount; ++i)
        if (kCatalog[static_cast<std::size_t>(i)].position != i || kCatalog[static_cast<std::size_t>(i)].caption.empty())
            return false;
    return true;
}
static_assert(everyEntryInPlace(), "the catalogue's table must list every position in order");

}  // namespace

const std::array<TCatalogEntry, kDocumentCount>& DocumentCatalog()
{
    return kCatalog;
}

}  // namespace velmora
