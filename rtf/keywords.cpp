#include "keywords.h"

#include "lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace velmora::rtf {

namespace {

struct Entry {
    std::string_view name;
    Keyword keyword;
    bool destination;
};

constexpr Entry D(std::string_view name, Keyword keyword) { return {name, keyword, true}; }
constexpr Entry W(std::string_view name, Keyword keyword) { return {name, keyword, false}; }

using K = Keyword;

// Written in groups for reading; sorted at compile time for the binary search.
constexpr Entry kUnsorted[] = {
    W("rtf", K::Rtf), W("ansi", K::Ansi), W("mac", K::Mac), W("pc", K::Pc), W("pca", K::Pca),
    W("ansicpg", K::AnsiCpg), W("deff", K::Deff), W("uc", K::Uc), W("u", K::U),

    D("fonttbl", K::FontTable), D("colortbl", K::ColorTable), D("stylesheet", K::StyleSheet),
    D("pict", K::Pict), D("shppict", K::ShpPict), D("nonshppict", K::NonShpPict), D("shp", K::Shp),
    D("shpinst", K::ShpInst), D("shprslt", K::ShpResult), D("shptxt", K::ShpText), D("sp", K::ShapeProperty),
    D("sn", K::ShapePropertyName), D("sv", K::ShapePropertyValue), D("object", K::Object),
    D("objdata", K::ObjData), D("result", K::Result), D("field", K::Field), D("fldinst", K::FieldInstruction),
    D("fldrslt", K::FieldResult), D("listtext", K::ListText), D("pntext", K::PnText),
    D("nesttableprops", K::NestTableProps), D("nonesttables", K::NoNestTables), D("upr", K::UnicodePair),
    D("footnote", K::FootnoteDest), D("listtable", K::ListTable), D("list", K::List),
    D("listlevel", K::ListLevel), D("leveltext", K::LevelText), D("levelnumbers", K::LevelNumbers),
    D("listoverridetable", K::ListOverrideTable), D("listoverride", K::ListOverride), D("pn", K::Pn),
    D("pntxta", K::PnTextAfter), D("pntxtb", K::PnTextBefore),
    // Destinations that never reach the page. Most are always written after \*,
    // where unknown ones are skipped anyway; these also appear without it.
    D("info", K::Info), D("header", K::Header), D("headerl", K::HeaderL),
    D("headerr", K::HeaderR), D("headerf", K::HeaderF),
    D("footer", K::Footer), D("footerl", K::FooterL),
    D("footerr", K::FooterR), D("footerf", K::FooterF), D("ffl", K::FormFieldItem),
    D("annotation", K::SkippedDestination), D("atnid", K::SkippedDestination),
    D("atnauthor", K::SkippedDestination), D("atndate", K::SkippedDestination),
    D("atnref", K::SkippedDestination), D("atntime", K::SkippedDestination),
    D("atnicn", K::SkippedDestination), D("ftnsep", K::SkippedDestination),
    D("ftnsepc", K::SkippedDestination), D("ftncn", K::SkippedDestination),
    D("aftnsep", K::SkippedDestination), D("aftnsepc", K::SkippedDestination),
    D("aftncn", K::SkippedDestination), D("xe", K::SkippedDestination), D("tc", K::SkippedDestination),
    D("txe", K::SkippedDestination), D("rxe", K::SkippedDestination),
    D("filetbl", K::SkippedDestination), D("revtbl", K::SkippedDestination),
    D("bkmkstart", K::SkippedDestination), D("bkmkend", K::SkippedDestination),
    D("objclass", K::SkippedDestination), D("objname", K::SkippedDestination),
    D("template", K::SkippedDestination), D("ud", K::SkippedDestination),
    D("fldtype", K::SkippedDestination), D("datafield", K::SkippedDestination),
    D("formfield", K::FormField), D("themedata", K::SkippedDestination),
    D("colorschememapping", K::SkippedDestination), D("datastore", K::SkippedDestination),
    D("latentstyles", K::SkippedDestination), D("generator", K::SkippedDestination),
    D("xmlnstbl", K::SkippedDestination), D("pgdsctbl", K::SkippedDestination),
    D("rsidtbl", K::SkippedDestination), D("mmathPr", K::SkippedDestination),
    D("userprops", K::SkippedDestination), D("docvar", K::SkippedDestination),
    D("do", K::SkippedDestination), D("background", K::SkippedDestination),
    D("listpicture", K::SkippedDestination), D("picprop", K::SkippedDestination),
    D("blipuid", K::SkippedDestination), D("panose", K::SkippedDestination),
    D("falt", K::SkippedDestination), D("fchars", K::SkippedDestination),
    D("lchars", K::SkippedDestination), D("keycode", K::SkippedDestination),

    W("f", K::F), W("fcharset", K::FCharset), W("cpg", K::Cpg), W("fnil", K::FNil), W("froman", K::FRoman),
    W("fswiss", K::FSwiss), W("fmodern", K::FModern), W("fscript", K::FScript), W("fdecor", K::FDecor),
    W("ftech", K::FTech), W("red", K::Red), W("green", K::Green), W("blue", K::Blue),

    W("s", K::S), W("cs", K::Cs),

    W("levelnfc", K::LevelNfc), W("levelnfcn", K::LevelNfcN), W("levelstartat", K::LevelStartAt),
    W("levelfollow", K::LevelFollow), W("listid", K::ListId), W("ls", K::Ls), W("ilvl", K::Ilvl),
    W("pnlvlbody", K::PnLvlBody), W("pnlvlblt", K::PnLvlBlt), W("pnlvlcont", K::PnLvlCont), W("pnlvl", K::PnLvl),
    W("pndec", K::PnDec), W("pnucltr", K::PnUcLtr), W("pnlcltr", K::PnLcLtr), W("pnucrm", K::PnUcRm),
    W("pnlcrm", K::PnLcRm), W("pnstart", K::PnStart), W("pnf", K::PnF),

    W("plain", K::Plain), W("b", K::B), W("i", K::I), W("ul", K::Ul), W("uldb", K::UlDouble),
    W("uld", K::UlDotted), W("uldash", K::UlDashed), W("uldashd", K::UlDashed), W("uldashdd", K::UlDashed),
    W("ulldash", K::UlDashed), W("ulwave", K::UlWave), W("ulhwave", K::UlWave), W("ululdbwave", K::UlWave),
    W("ulth", K::UlThick), W("ulthd", K::UlThick), W("ulthdash", K::UlThick), W("ulthdashd", K::UlThick),
    W("ulthdashdd", K::UlThick), W("ulthldash", K::UlThick), W("ulw", K::UlWords), W("ulnone", K::UlNone),
    W("strike", K::Strike), W("striked", K::StrikeDouble), W("fs", K::Fs), W("cf", K::Cf), W("cb", K::Cb),
    W("chcbpat", K::Cb), W("highlight", K::Highlight), W("super", K::Super), W("sub", K::Sub),
    W("nosupersub", K::NoSuperSub), W("up", K::Up), W("dn", K::Dn), W("caps", K::Caps),
    W("scaps", K::SmallCaps), W("v", K::Hidden), W("deleted", K::Deleted),

    W("pard", K::Pard), W("ql", K::Ql), W("qc", K::Qc), W("qr", K::Qr), W("qj", K::Qj), W("qd", K::Qd),
    W("qt", K::Qd), W("li", K::Li), W("lin", K::Li), W("ri", K::Ri), W("rin", K::Ri), W("fi", K::Fi),
    W("sb", K::Sb), W("sa", K::Sa), W("sl", K::Sl), W("slmult", K::SlMult), W("tx", K::Tx), W("tb", K::Tb),
    W("tqr", K::Tqr), W("tqc", K::Tqc), W("tqdec", K::Tqdec), W("tldot", K::TlDot), W("tlhyph", K::TlHyph),
    W("tlul", K::TlUl), W("tlth", K::TlTh), W("tleq", K::TlEq), W("tlmdot", K::TlMdot),
    W("intbl", K::InTable), W("itap", K::Itap), W("pagebb", K::PageBreakBefore), W("cbpat", K::ParaShading),
    W("brdrt", K::BorderTop), W("brdrb", K::BorderBottom), W("brdrl", K::BorderLeft),
    W("brdrr", K::BorderRight), W("box", K::BorderBox),
    W("widctlpar", K::WidCtlPar), W("nowidctlpar", K::NoWidCtlPar), W("widowctrl", K::WidowCtrl),

    W("brdrs", K::BrdrSingle), W("brdrhair", K::BrdrSingle), W("brdrtriple", K::BrdrDouble),
    W("brdrth", K::BrdrThick), W("brdrdb", K::BrdrDouble), W("brdrdot", K::BrdrDotted),
    W("brdrdash", K::BrdrDashed), W("brdrdashsm", K::BrdrDashed), W("brdrdashd", K::BrdrDashed),
    W("brdrdashdd", K::BrdrDashed), W("brdrsh", K::BrdrSingle), W("brdrwavy", K::BrdrSingle),
    W("brdrinset", K::BrdrSingle), W("brdroutset", K::BrdrSingle), W("brdrengrave", K::BrdrSingle),
    W("brdremboss", K::BrdrSingle), W("brdrframe", K::BrdrSingle), W("brdrnone", K::BrdrNone),
    W("brdrnil", K::BrdrNone), W("brdrtbl", K::BrdrNone), W("brdrw", K::BrdrWidth),
    W("brdrcf", K::BrdrColor), W("brsp", K::BrdrSpace),

    W("trowd", K::TrowD), W("trgaph", K::TrGaph), W("trleft", K::TrLeft), W("trql", K::TrQl),
    W("trqc", K::TrQc), W("trqr", K::TrQr), W("trhdr", K::TrHdr), W("trkeep", K::TrKeep), W("trrh", K::TrRh),
    W("trbrdrt", K::TrBrdrT), W("trbrdrl", K::TrBrdrL), W("trbrdrb", K::TrBrdrB), W("trbrdrr", K::TrBrdrR),
    W("cellx", K::CellX), W("clmgf", K::ClMgf), W("clmrg", K::ClMrg), W("clvmgf", K::ClVmgf),
    W("clvmrg", K::ClVmrg), W("clbrdrt", K::ClBrdrT), W("clbrdrl", K::ClBrdrL), W("clbrdrb", K::ClBrdrB),
    W("clbrdrr", K::ClBrdrR), W("clcbpat", K::ClCbPat), W("clvertalt", K::ClVertAlT),
    W("clvertalc", K::ClVertAlC), W("clvertalb", K::ClVertAlB), W("cell", K::Cell),
    W("nestcell", K::NestCell), W("row", K::Row), W("nestrow", K::NestRow), W("trpaddl", K::TrPaddL),
    W("trpaddr", K::TrPaddR), W("trpaddt", K::TrPaddT), W("trpaddb", K::TrPaddB), W("trpaddfl", K::TrPaddFL),
    W("trpaddfr", K::TrPaddFR), W("trpaddft", K::TrPaddFT), W("trpaddfb", K::TrPaddFB), W("clpadl", K::ClPadL),
    W("clpadr", K::ClPadR), W("clpadt", K::ClPadT), W("clpadb", K::ClPadB), W("clpadfl", K::ClPadFL),
    W("clpadfr", K::ClPadFR), W("clpadft", K::ClPadFT), W("clpadfb", K::ClPadFB),

    W("par", K::Par), W("line", K::Line), W("tab", K::Tab), W("page", K::Page), W("sect", K::Sect),
    W("column", K::Column), W("emdash", K::EmDash), W("endash", K::EnDash), W("bullet", K::Bullet),
    W("lquote", K::LQuote), W("rquote", K::RQuote), W("ldblquote", K::LDblQuote),
    W("rdblquote", K::RDblQuote), W("emspace", K::EmSpace), W("enspace", K::EnSpace),
    W("qmspace", K::QmSpace), W("zwj", K::Zwj), W("zwnj", K::Zwnj), W("ltrmark", K::LtrMark),
    W("rtlmark", K::RtlMark), W("chftn", K::ChFtn), W("chpgn", K::ChPgn),
    W("fftype", K::FfType), W("ffres", K::FfRes), W("ffdefres", K::FfDefRes),

    W("paperw", K::PaperW), W("paperh", K::PaperH), W("margl", K::MargL), W("margr", K::MargR),
    W("margt", K::MargT), W("margb", K::MargB), W("landscape", K::Landscape), W("sectd", K::SectD),
    W("pgwsxn", K::PgWSxn), W("pghsxn", K::PgHSxn), W("marglsxn", K::MargLSxn), W("margrsxn", K::MargRSxn),
    W("margtsxn", K::MargTSxn), W("margbsxn", K::MargBSxn), W("lndscpsxn", K::LndscpSxn),
    W("sbknone", K::SbkNone), W("sbkpage", K::SbkPage), W("sbkcol", K::SbkCol), W("sbkeven", K::SbkEven),
    W("sbkodd", K::SbkOdd), W("titlepg", K::TitlePg), W("facingp", K::FacingP), W("headery", K::HeaderY),
    W("footery", K::FooterY),

    W("pngblip", K::PngBlip), W("jpegblip", K::JpegBlip), W("emfblip", K::EmfBlip),
    W("wmetafile", K::WmetaFile), W("picw", K::PicW), W("pich", K::PicH), W("picwgoal", K::PicWGoal),
    W("pichgoal", K::PicHGoal), W("picscalex", K::PicScaleX), W("picscaley", K::PicScaleY), W("bin", K::Bin),
};

constexpr auto SortedTable() {
    std::array<Entry, std::size(kUnsorted)> table{};
    std::copy(std::begin(kUnsorted), std::end(kUnsorted), table.begin());
    std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return table;
}

constexpr auto kTable = SortedTable();

constexpr bool HasNoDuplicates() {
    for (std::size_t i = 1; i < kTable.size(); ++i)
        if (kTable[i - 1].name == kTable[i].name) return false;
    return true;
}
static_assert(HasNoDuplicates(), "a control word is listed twice");

// An open-addressing index over the table by KeywordHash: slot values are
// table positions + 1, 0 marks an empty slot. A quarter full, so a probe for
// an unknown word mostly ends at its first slot.
constexpr std::size_t kSlotCount = 2048;
constexpr std::uint32_t kSlotMask = kSlotCount - 1;
constexpr std::uint32_t HomeSlot(std::uint32_t hash) { return hash & kSlotMask; }
static_assert(kSlotCount >= 4 * std::size(kUnsorted));

constexpr auto MakeKeys() {
    std::array<WordKey, kTable.size()> keys{};
    for (std::size_t i = 0; i < kTable.size(); ++i) keys[i] = KeyOf(kTable[i].name);
    return keys;
}
constexpr auto kKeys = MakeKeys();

constexpr auto MakeSlots() {
    std::array<std::uint16_t, kSlotCount> slots{};
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        std::uint32_t slot = HomeSlot(kKeys[i].hash);
        while (slots[slot] != 0) slot = (slot + 1) & kSlotMask;
        slots[slot] = static_cast<std::uint16_t>(i + 1);
    }
    return slots;
}
constexpr auto kSlots = MakeSlots();

constexpr bool EveryEntryIndexed() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        bool found = false;
        for (std::uint32_t slot = HomeSlot(kKeys[i].hash); kSlots[slot] != 0; slot = (slot + 1) & kSlotMask)
            if (kSlots[slot] == i + 1) found = true;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryEntryIndexed(), "the hash index misses a control word");

// The most slots a known word is probed in: the slot choice keeps lookups short.
constexpr std::uint32_t MaxProbes() {
    std::uint32_t longest = 0;
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        std::uint32_t probes = 1;
        for (std::uint32_t slot = HomeSlot(kKeys[i].hash); kSlots[slot] != i + 1; slot = (slot + 1) & kSlotMask)
            ++probes;
        longest = probes > longest ? probes : longest;
    }
    return longest;
}
constexpr std::uint32_t kMaxProbes = MaxProbes();
static_assert(kMaxProbes <= 2, "every known word must be in its home slot or the next one");

constexpr int Compare(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The index with each slot's word in place, so that a probe is one load and
// not two dependent ones: a Word file has a few dozen frequent words, so only
// their few cache lines stay hot. An empty slot's key has bytes no letter has,
// so it never matches.
struct SlotEntry {
    std::uint64_t key = ~std::uint64_t{0};
    std::uint64_t key2 = ~std::uint64_t{0};
    KeywordInfo info;
};
constexpr auto MakeSlotEntries() {
    std::array<SlotEntry, kSlotCount + 1> entries{};  // one past the end: the second probe of the last slot
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (kSlots[slot] == 0) continue;
        const std::size_t i = kSlots[slot] - 1;
        entries[slot] = {kKeys[i].key, kKeys[i].key2, {kTable[i].keyword, kTable[i].destination}};
    }
    entries[kSlotCount] = entries[0];
    return entries;
}
constexpr auto kSlotEntries = MakeSlotEntries();

}  // namespace

KeywordInfo LookupKeyword(std::string_view name, const WordKey& key) {
    // Word files hold millions of control words, most of them unknown to us:
    // both slots a known word can be in are compared, and the word is in the
    // first, the second or neither. Sixteen letters are the whole key. (Masks
    // instead of the comparisons' branches measured slower: Word's repeating
    // patterns of words are well predicted.)
    if (name.size() > 16) return LookupKeyword(name);
    const std::uint32_t home = HomeSlot(key.hash);
    const SlotEntry& first = kSlotEntries[home];
    const SlotEntry& second = kSlotEntries[home + 1];
    const bool inFirst = (first.key == key.key) & (first.key2 == key.key2);
    const bool inSecond = (second.key == key.key) & (second.key2 == key.key2);
    return inFirst ? first.info : (inSecond ? second.info : KeywordInfo{});
}

KeywordInfo LookupKeyword(std::string_view name) {
    // Binary search of the sorted table: the reference the hash index must agree with.
    std::size_t low = 0;
    std::size_t high = kTable.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        const int order = Compare(kTable[mid].name, name);
        if (order == 0) return {kTable[mid].keyword, kTable[mid].destination};
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return {};
}

}  // namespace velmora::rtf
