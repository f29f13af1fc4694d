#include "rtf_reader.h"

#include "code_pages.h"
#include "event_tape.h"
#include "field_instructions.h"
#include "font_table.h"
#include "keywords.h"
#include "lexer.h"
#include "list_numbering.h"
#include "picture_reader.h"
#include "reader_limits.h"
#include "sections.h"
#include "style_sheet.h"
#include "table_assembler.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace velmora::rtf {

namespace {

enum class Destination : std::uint8_t {
    Body,
    ListText,          // a list item's marker, shown as written
    FontTable,
    ColorTable,
    StyleSheet,
    StyleEntry,
    Picture,
    FieldInstruction,
    ShapePropertyName,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
    Pn,                // a paragraph's older numbering
    PnTextBefore,
    PnTextAfter,
    FormField,         // a form field's properties, inside its instruction
    FormFieldItem,     // one entry of a drop-down form field
};

struct GroupState {
    CharFormat chr;
    ParagraphFormat para;
    CodePage codePage;
    std::int32_t fontIndex = -1;  // into the font table; -1: none chosen yet
    std::int32_t styleNumber = 0;
    std::int16_t itap = -1;       // -1: not given
    std::int16_t listOverride = 0;  // \ls of the paragraph; 0: none
    std::uint8_t listLevel = 0;     // \ilvl
    Destination destination = Destination::Body;
    std::uint8_t unicodeSkip = 1;  // \uc
    bool inTable = false;
    bool hiddenText = false;
    bool deletedText = false;
    bool lineMultiple = false;  // \slmult1
    bool ownsLink = false;      // this group's end closes a hyperlink
    bool ownsSide = false;      // this group's end closes a header, footer or footnote
    TabAlignment tabAlignment = TabAlignment::Left;
    TabLeader tabLeader = TabLeader::None;
    std::int32_t rawLineSpacing = 0;
    // What the paragraph and its text wrote themselves (since \pard and
    // \plain): a style reference only fills in the rest.
    std::uint32_t paraSet = 0;
    std::uint32_t charSet = 0;

    bool Hidden() const { return hiddenText || deletedText; }
    int ParagraphLevel() const {
        if (itap >= 1) return itap;
        return inTable ? 1 : 0;
    }
};

enum class BorderTarget : std::uint8_t {
    None, ParaTop, ParaBottom, ParaLeft, ParaRight, ParaBox, CellTop, CellLeft, CellBottom, CellRight,
    RowTop, RowLeft, RowBottom, RowRight,
};

}  // namespace

std::size_t FindRtfStart(std::string_view input) {
    std::size_t pos = 0;
    if (input.size() >= 3 && static_cast<unsigned char>(input[0]) == 0xEF &&
        static_cast<unsigned char>(input[1]) == 0xBB && static_cast<unsigned char>(input[2]) == 0xBF)
        pos = 3;
    while (pos < input.size() && (input[pos] == ' ' || input[pos] == '\t' || input[pos] == '\r' ||
                                  input[pos] == '\n' || input[pos] == '\f' || input[pos] == '\v'))
        ++pos;
    if (input.substr(pos, 5) != "{\\rtf") {
        if (pos >= input.size())
            throw NotRtfError("not an RTF document: the input is empty", pos);
        throw NotRtfError("not an RTF document: no \"{\\rtf\" at offset " + std::to_string(pos), pos);
    }
    return pos;
}

struct RtfReader::Impl {
    // ---- per document
    DocumentSink* sink = nullptr;
    std::vector<GroupState> stack;
    std::size_t unsavedDepth = 0;  // groups opened beyond kMaxGroupDepth
    bool starPending = false;      // \* was read; the next word decides

    CodePage ansiCodePage;
    std::int32_t defaultFontNumber = 0;
    std::int32_t defaultFontIndex = -1;
    FontTable fonts;
    std::vector<Color> colors;
    StyleSheet styles;

    // colour table entry being read
    Color colorEntry;

    // text decoding
    int pendingLead = -1;          // first byte of a double-byte character
    char16_t pendingHigh = 0;      // high surrogate waiting for its low half
    std::int32_t skipUnits = 0;    // fallback units after \u still to skip

    // the text run being gathered
    std::u16string run;
    CharFormat runFormat;
    bool charDirty = true;

    // the paragraph being read
    bool paragraphStarted = false;  // its first content was placed, fixing its table level
    std::size_t paragraphLevel = 0;
    EventTape markerTape;           // list markers read before the paragraph's properties

    // tables
    std::vector<TableAssembler> tables;
    std::vector<RowDef> rowDefs = std::vector<RowDef>(kMaxTableDepth + 1);
    BorderTarget borderTarget = BorderTarget::None;

    // list numbering: the list table's entry being read, the paragraph's \pn
    ListNumbering numbering;
    ListLevel levelEntry;
    struct LevelTextItem {
        char16_t value;
        bool isByte;  // a byte still to decode in the level's font
    };
    std::vector<LevelTextItem> levelText;
    bool levelTextEnded = false;    // its ';' was read
    std::int32_t listEntryId = 0;
    std::int32_t overrideListId = 0;
    std::int32_t overrideNumber = 0;
    LegacyNumbering pnEntry;        // the \pn group being read
    LegacyNumbering paragraphPn;    // the paragraph's, until \pard
    bool hasParagraphPn = false;

    // fields, shapes, pictures
    std::u16string fieldInstruction;
    std::u16string shapePropertyName;
    PictureReader picture;
    int footnoteCount = 0;

    // side text being read (headers, footers, footnotes): what the body had
    // open when it began, restored at its end
    struct SavedBody {
        bool paragraphStarted;
        std::size_t paragraphLevel;
        std::vector<TableAssembler> tables;
        SideText kind;
    };
    std::vector<SavedBody> sides;
    bool noteMarked = false;  // a \chftn was read since the last footnote

    // the form field of the field being read: \fftype (-1: none), \ffres
    // (25: none), \ffdefres, the drop-down's entries
    std::int32_t formType = -1;
    std::int32_t formResult = 25;
    std::int32_t formDefault = 0;
    std::vector<std::u16string> formItems;
    std::tm now{};  // what a DATE field shows
    bool widowControl = false;  // the document's default (\widowctrl)

    Sections sections;

    void Reset(DocumentSink& target) {
        sink = &target;
        stack.clear();
        stack.emplace_back();
        unsavedDepth = 0;
        starPending = false;
        ansiCodePage = CodePage::FromNumber(1252);
        stack.back().codePage = ansiCodePage;
        defaultFontNumber = 0;
        defaultFontIndex = -1;
        fonts.Clear();
        colors.clear();
        styles.Clear();
        colorEntry = {};
        pendingLead = -1;
        pendingHigh = 0;
        skipUnits = 0;
        lastHexWasCrBefore = false;
        run.clear();
        charDirty = true;
        paragraphStarted = false;
        paragraphLevel = 0;
        markerTape.Clear();
        tables.clear();
        tables.reserve(kMaxTableDepth + 1);
        for (auto& def : rowDefs) def = RowDef{};
        borderTarget = BorderTarget::None;
        fieldInstruction.clear();
        shapePropertyName.clear();
        picture.Clear();
        footnoteCount = 0;
        sides.clear();
        noteMarked = false;
        widowControl = false;
        formType = -1;
        formItems.clear();
        sections.Reset();
        numbering.Clear();
        levelText.clear();
        hasParagraphPn = false;
    }

    GroupState& Top() { return stack.back(); }

    // ------------------------------------------------------------ groups

    void PushGroup() {
        skipUnits = 0;
        pendingLead = -1;
        if (stack.size() >= kMaxGroupDepth) {
            ++unsavedDepth;
            return;
        }
        stack.push_back(stack.back());
        GroupState& s = stack.back();
        s.ownsLink = false;
        s.ownsSide = false;
        if (s.destination == Destination::StyleSheet) {
            // Each style sheet entry starts from the defaults and records what it sets.
            s.destination = Destination::StyleEntry;
            ResetCharFormat(s);
            s.para = ParagraphFormat{};
            s.paraSet = 0;
            s.rawLineSpacing = 0;
            s.lineMultiple = false;
            s.styleNumber = 0;
        }
    }

    // Returns false when the outermost group closed.
    bool PopGroup(bool skipped) {
        skipUnits = 0;
        pendingLead = -1;
        if (unsavedDepth > 0) {
            --unsavedDepth;
            return true;
        }
        if (stack.size() <= 1) return false;
        if (stack.back().ownsSide) EndSide();
        // Only what the group's end acts on is read, not a copy of the whole
        // state per closing brace; a style entry, the one end that needs all
        // of it, is stored before the pop.
        const GroupState& closing = stack.back();
        const Destination destination = closing.destination;
        const bool ownsLink = closing.ownsLink;
        const bool hidden = closing.Hidden();
        const std::int32_t closingFont = closing.fontIndex;
        if (!skipped && destination == Destination::StyleEntry &&
            stack[stack.size() - 2].destination == Destination::StyleSheet) {
            Style style{closing.chr, closing.para, closing.fontIndex, closing.codePage, closing.rawLineSpacing,
                        closing.lineMultiple};
            style.chr.listMarker = false;
            styles.Store(closing.styleNumber, style);
        }
        stack.pop_back();
        GroupState& top = stack.back();
        charDirty = true;
        if (skipped) return true;
        switch (destination) {
        case Destination::FontTable:
            fonts.EndEntry();
            if (top.destination != Destination::FontTable) ApplyDefaultFont();
            break;
        case Destination::Picture:
            if (top.destination != Destination::Picture && !hidden) EmitPicture();
            break;
        case Destination::ListLevel:
            if (top.destination == Destination::List) EndListLevel(closingFont);
            break;
        case Destination::List:
            if (top.destination == Destination::ListTable) numbering.EndList(listEntryId);
            break;
        case Destination::ListOverride:
            if (top.destination == Destination::ListOverrideTable) numbering.AddOverride(overrideNumber, overrideListId);
            break;
        case Destination::Pn:
            if (top.destination != Destination::Pn) {
                paragraphPn = pnEntry;
                hasParagraphPn = true;
            }
            break;
        default:
            break;
        }
        if (ownsLink) {
            FlushRun();
            ParagraphTarget().OnLinkEnd();
        }
        return true;
    }

    void SkipGroup(Lexer& lexer) {
        lexer.SkipGroup();
        starPending = false;
        PopGroup(true);
    }

    // ------------------------------------------------------------ fonts and colours

    void WroteChar(GroupState& s, std::uint32_t what) {
        s.charSet |= what;
        charDirty = true;
    }

    // A style is the base of the paragraph's format: what the paragraph wrote
    // itself, before or after the reference, stays.
    void ApplyStyle(GroupState& s, const Style& style) {
        s.para = UnderStyle(style.para, s.para, s.paraSet);
        if (!(s.paraSet & kSetLineSpacing)) {
            s.rawLineSpacing = style.rawLineSpacing;
            s.lineMultiple = style.lineMultiple;
        }
        CharFormat chr = UnderStyle(style.chr, s.chr, s.charSet);
        chr.listMarker = s.chr.listMarker;
        if (!(s.charSet & kSetFont)) {
            s.fontIndex = style.fontIndex;
            s.codePage = style.fontIndex >= 0 ? style.codePage : ansiCodePage;
        }
        s.chr = chr;
        if (s.fontIndex < 0 && defaultFontIndex >= 0) SelectFont(s, defaultFontIndex);
        charDirty = true;
    }

    void ResetCharFormat(GroupState& s) {
        const bool marker = s.destination == Destination::ListText;
        s.chr = CharFormat{};
        s.charSet = 0;
        s.chr.listMarker = marker;
        s.hiddenText = false;
        s.deletedText = false;
        s.fontIndex = -1;
        s.codePage = ansiCodePage;
        if (defaultFontIndex >= 0) SelectFont(s, defaultFontIndex);
    }

    void SelectFont(GroupState& s, std::int32_t index) {
        const FontInfo& font = fonts.At(index);
        s.fontIndex = index;
        s.chr.fontName = std::u16string_view(font.name);
        s.chr.fontFamily = font.family;
        s.codePage = font.codePage;
    }

    void ApplyDefaultFont() {
        defaultFontIndex = fonts.IndexOf(defaultFontNumber);
        if (defaultFontIndex < 0) return;
        // Text outside any \f uses the default font, also in the groups already open.
        for (GroupState& s : stack)
            if (s.fontIndex < 0) SelectFont(s, defaultFontIndex);
        charDirty = true;
    }

    Color ColorAt(std::int32_t index) const {
        if (index <= 0 || static_cast<std::size_t>(index) >= colors.size()) return {};
        return colors[static_cast<std::size_t>(index)];
    }

    // ------------------------------------------------------------ text

    // The sink that inline content of the current paragraph goes to.
    DocumentSink& ParagraphTarget() {
        if (!paragraphStarted) StartParagraph();
        return Level(paragraphLevel);
    }

    DocumentSink& Level(std::size_t level) {
        if (level == 0 || tables.empty()) return Body();
        return tables[std::min(level, tables.size()) - 1].Tape();
    }

    // The sink itself, told first of the section its content belongs to.
    DocumentSink& Body() {
        sections.Open(*sink);
        return *sink;
    }

    DocumentSink& InlineTarget() {
        if (Top().destination == Destination::ListText && !paragraphStarted) return markerTape;
        return ParagraphTarget();
    }

    void StartParagraph() {
        paragraphStarted = true;
        EnsureLevel(static_cast<std::size_t>(std::min<int>(Top().ParagraphLevel(), kMaxTableDepth)));
        paragraphLevel = tables.size();
        if (Top().listOverride != 0 || hasParagraphPn) NumberParagraph();
        if (!markerTape.Empty()) {
            markerTape.Replay(Level(paragraphLevel));
            markerTape.Clear();
        }
    }

    // Counts a list paragraph, and writes its marker when the file gave none
    // (no \listtext, or one without text).
    void NumberParagraph() {
        const GroupState& s = Top();
        ListMarker marker;
        bool numbered = s.listOverride != 0 && numbering.Next(s.listOverride, s.listLevel, marker);
        if (!numbered && hasParagraphPn) {
            marker = numbering.Next(paragraphPn);
            numbered = true;
        }
        // A marker written as spaces only (AbiWord's \listtext for \pn
        // numbers) gives way to the number.
        if (!numbered || markerTape.HasVisibleText() || marker.text.empty()) return;
        markerTape.Clear();
        CharFormat format = s.chr;
        format.listMarker = true;
        markerTape.OnText(marker.text, format);
        if (marker.follow == 0) markerTape.OnTab(format);
        if (marker.follow == 1) markerTape.OnText(u" ", format);
    }

    // A list level's text, decoded now that its font is known. Its first
    // character is its length; bytes below 9 stand for level numbers.
    void EndListLevel(std::int32_t fontIndex) {
        const CodePage page = fontIndex >= 0 ? fonts.At(fontIndex).codePage : ansiCodePage;
        std::u16string text;
        for (std::size_t i = 1; i < levelText.size(); ++i) {
            const LevelTextItem item = levelText[i];
            char16_t c = item.value;
            if (item.isByte) {
                if (c < kListLevels) {
                    text.push_back(c);
                    continue;
                }
                c = c < 0x20 ? 0 : page.Decode(static_cast<std::uint8_t>(c));
            }
            // Symbol fonts' characters are often written in the private area.
            if (c >= 0xF020 && c <= 0xF0FF)
                c = (page.IsSymbolFont() ? page : CodePage::SymbolFont()).MapPrivateUse(c);
            if (c >= 0xE000 && c <= 0xF8FF) c = 0x2022;  // a symbol no font shows: a bullet all the same
            if (c >= 0x20) text.push_back(c);
        }
        if (!levelText.empty() && levelText.front().value < text.size()) text.resize(levelText.front().value);
        levelEntry.text = std::move(text);
        numbering.AddLevel(levelEntry);
    }

    bool ParagraphHasContent() const {
        return paragraphStarted || !run.empty() || !markerTape.Empty() || pendingHigh != 0;
    }

    void FlushRun() {
        if (pendingHigh != 0) {
            pendingHigh = 0;
            AppendToRun(0xFFFD);
        }
        if (run.empty()) return;
        DocumentSink& target = (runFormat.listMarker && !paragraphStarted) ? static_cast<DocumentSink&>(markerTape)
                                                                           : ParagraphTarget();
        target.OnText(run, runFormat);
        run.clear();
    }

    void AppendToRun(char16_t c) {
        if (run.empty()) {
            runFormat = Top().chr;
            charDirty = false;
        } else if (charDirty) {
            charDirty = false;
            if (!(Top().chr == runFormat)) {
                FlushRun();
                runFormat = Top().chr;
            }
        }
        run.push_back(c);
    }

    // One decoded character of the current destination.
    void EmitChar(char16_t c) {
        if (pendingHigh != 0) {
            const char16_t high = pendingHigh;
            pendingHigh = 0;
            if (c >= 0xDC00 && c <= 0xDFFF) {
                if (AcceptsText()) {
                    AppendToRun(high);
                    AppendToRun(c);
                } else {
                    AddToDestination(high);
                    AddToDestination(c);
                }
                return;
            }
            EmitChar(0xFFFD);
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            pendingHigh = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) c = 0xFFFD;
        if (AcceptsText())
            AppendToRun(c);
        else
            AddToDestination(c);
    }

    bool AcceptsText() const {
        const GroupState& s = stack.back();
        return (s.destination == Destination::Body || s.destination == Destination::ListText) && !s.Hidden();
    }

    void AddToDestination(char16_t c) {
        switch (Top().destination) {
        case Destination::FontTable:
            if (!fonts.EntryOpen()) break;
            if (c == ';')
                fonts.EndEntry();
            else
                fonts.AddToName(c);
            break;
        case Destination::ColorTable:
            if (c == ';') {
                colors.push_back(colorEntry);
                colorEntry = {};
            }
            break;
        case Destination::FieldInstruction:
            if (fieldInstruction.size() < 4096) fieldInstruction.push_back(c);
            break;
        case Destination::ShapePropertyName:
            if (shapePropertyName.size() < 64) shapePropertyName.push_back(c);
            break;
        case Destination::LevelText:
            if (c == ';') levelTextEnded = true;
            else if (!levelTextEnded && levelText.size() < 64) levelText.push_back({c, false});
            break;
        case Destination::PnTextBefore:
            if (pnEntry.before.size() < 32) pnEntry.before.push_back(c);
            break;
        case Destination::PnTextAfter:
            if (pnEntry.after.size() < 32) pnEntry.after.push_back(c);
            break;
        case Destination::FormFieldItem:
            if (!formItems.empty() && formItems.back().size() < 256) formItems.back().push_back(c);
            break;
        default:
            break;
        }
    }

    CodePage CurrentCodePage() {
        const GroupState& s = stack.back();
        if (s.destination == Destination::FontTable && fonts.EntryOpen()) return fonts.NameCodePage();
        return s.codePage;
    }

    void EmitByte(std::uint8_t byte) {
        const CodePage page = CurrentCodePage();
        if (pendingLead >= 0) {
            const auto lead = static_cast<std::uint8_t>(pendingLead);
            pendingLead = -1;
            EmitChar(page.Decode(lead, byte));
            return;
        }
        if (page.IsLeadByte(byte)) {
            pendingLead = byte;
            return;
        }
        const char16_t c = page.Decode(byte);
        if (c != 0) EmitChar(c);
    }

    [[gnu::always_inline]] void OnText(std::string_view bytes) {
        lastHexWasCrBefore = false;
        const GroupState& s = stack.back();
        if (s.destination == Destination::Picture) {
            picture.AddHex(bytes);
            return;
        }
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        std::size_t i = 0;
        while (i < size) {
            if (skipUnits > 0) {
                --skipUnits;
                ++i;
                continue;
            }
            const unsigned char b = data[i];
            if (b >= 0x20 && b < 0x80 && pendingLead < 0 && pendingHigh == 0 && AcceptsText()) {
                // Fast path: a stretch of printable ASCII goes into the run at once.
                std::size_t end = i + 1;
                while (end < size && data[end] >= 0x20 && data[end] < 0x80) ++end;
                AppendToRun(static_cast<char16_t>(b));
                // Widened in place: a push_back per byte checks the capacity each time.
                const std::size_t at = run.size();
                run.resize(at + (end - i - 1));
                char16_t* out = run.data() + at;
                for (std::size_t k = i + 1; k < end; ++k) *out++ = static_cast<char16_t>(data[k]);
                i = end;
                continue;
            }
            ++i;
            if (b == '\r' || b == '\n') continue;  // line ends in the file are not text
            if (b == '\t') {
                pendingLead = -1;
                OnTab();
                continue;
            }
            if (b < 0x20) {  // other control codes never reach the page
                pendingLead = -1;
                continue;
            }
            EmitByte(b);
        }
    }

    [[gnu::always_inline]] void OnHexByte(int value, Lexer& lexer) {
        if (value >= 0x20 && skipUnits == 0 && pendingLead < 0 && pendingHigh == 0 && !charDirty && !run.empty() &&
            AcceptsText() && Top().codePage.GetKind() == CodePage::Kind::SingleByte) {
            // A stretch of escaped bytes in a single-byte code page (how Russian
            // text is saved) goes straight into the current run, byte after byte,
            // without a trip through the token loop for each.
            lastHexWasCrBefore = false;
            const CodePage page = Top().codePage;
            while (true) {
                const char16_t c = page.Decode(static_cast<std::uint8_t>(value));
                if (c != 0) run.push_back(c);
                value = lexer.PeekHexByte();
                if (value < 0x20) return;
                lexer.SkipHexByte();
            }
        }
        if (skipUnits > 0) {
            --skipUnits;
            return;
        }
        if (value < 0) return;
        if (Top().destination == Destination::Picture) {
            return;
        }
        if (Top().destination == Destination::LevelText) {
            if (!levelTextEnded && levelText.size() < 64) levelText.push_back({static_cast<char16_t>(value), true});
            return;
        }
        if (pendingLead < 0 && (value == 0x0D || value == 0x0A)) {
            // An escaped line end acts as a paragraph mark; CR LF is one mark.
            if (value == 0x0A && lastHexWasCrBefore) {
                lastHexWasCrBefore = false;
                return;
            }
            lastHexWasCrBefore = value == 0x0D;
            if (AcceptsText()) EndParagraph();
            return;
        }
        lastHexWasCrBefore = false;
        if (value == 0x09 && pendingLead < 0) {
            OnTab();
            return;
        }
        if (value < 0x20 && pendingLead < 0) return;
        EmitByte(static_cast<std::uint8_t>(value));
    }
    bool lastHexWasCrBefore = false;

    void OnUnicode(std::int32_t value) {
        if (value < -32768 || value > 65535) return;  // not a UTF-16 unit: ignored, nothing skipped
        if (value < 0) value += 65536;
        auto c = static_cast<char16_t>(value);
        pendingLead = -1;
        const GroupState& s = stack.back();
        if (s.codePage.IsSymbolFont()) c = s.codePage.MapPrivateUse(c);
        if (c != 0 && (c >= 0x20 || c == 0x09)) {
            if (c == 0x09)
                OnTab();
            else
                EmitChar(c);
        }
        skipUnits = s.unicodeSkip;
    }

    void OnTab() {
        if (!AcceptsText()) return;
        FlushRun();
        InlineTarget().OnTab(Top().chr);
    }

    // ------------------------------------------------------------ paragraphs

    void EndParagraph() {
        FlushRun();
        pendingLead = -1;
        DocumentSink& target = ParagraphTarget();
        GroupState& s = Top();
        s.para.markSize = s.chr.fontSize;
        // Word writes a paragraph's indents in full and leaves out a first-line
        // indent of 0: one that wrote its indents but no \fi has none, whatever
        // its style's is.
        if ((s.paraSet & (kSetLeft | kSetRight)) && !(s.paraSet & kSetFirst) && s.para.firstLineIndent != 0) {
            ParagraphFormat format = s.para;
            format.firstLineIndent = 0;
            target.OnParagraphEnd(format);
        } else {
            target.OnParagraphEnd(s.para);
        }
        paragraphStarted = false;
    }

    // The paragraph's line spacing follows \sl and \slmult as they come, so
    // that a paragraph's end hands over the group's format without a copy.
    static void UpdateLineSpacing(GroupState& s) {
        ParagraphFormat& format = s.para;
        if (s.rawLineSpacing == 0) {
            format.lineSpacingRule = LineSpacing::Auto;
            format.lineSpacing = 0;
        } else if (s.lineMultiple) {
            format.lineSpacingRule = LineSpacing::Multiple;
            format.lineSpacing = std::clamp(s.rawLineSpacing < 0 ? -s.rawLineSpacing : s.rawLineSpacing, 24, 2400);
        } else if (s.rawLineSpacing > 0) {
            format.lineSpacingRule = LineSpacing::AtLeast;
            format.lineSpacing = ClampPositive(s.rawLineSpacing);
        } else {
            format.lineSpacingRule = LineSpacing::Exactly;
            format.lineSpacing = ClampPositive(-s.rawLineSpacing);
        }
    }

    // A page or section break ends the paragraph before it. A section break
    // also ends every table; a page break ends the tables whose row is
    // complete (written right after \row), and stays in a cell only amid
    // the cell's text. A section break is told with the next section's
    // content, so that one ending the document adds no empty page.
    void Break(bool page) {
        if (!AcceptsText()) return;
        if (ParagraphHasContent()) EndParagraph();
        if (page) {
            EnsureLevel(0);
            Level(tables.size()).OnPageBreak();
            return;
        }
        while (!tables.empty()) CloseTopTable();
        Body();
        sections.Break();
    }

    static void SetPadding(std::int16_t& side, std::int32_t value) {
        side = static_cast<std::int16_t>(std::clamp(value, 0, kMaxPadding));
    }

    // A padding's unit: 3 is twips, 0 says the padding is not set.
    static void PaddingUnit(std::int16_t& side, std::int32_t unit) {
        if (unit == 0) side = -1;
    }


    // ------------------------------------------------------------ tables

    void EnsureLevel(std::size_t desired) {
        const std::size_t depth = tables.size();
        if (desired > depth) {
            // A jump of several levels opens one more than the current depth
            // (two from the body: the outer cell is implied).
            const std::size_t target = std::min(desired, std::max<std::size_t>(depth + 1, 2));
            while (tables.size() < target) OpenTable();
            return;
        }
        while (tables.size() > desired && !tables.back().RowPending()) CloseTopTable();
    }

    void OpenTable() {
        tables.emplace_back();
    }

    RowDef& CurrentRowDef() {
        // The row properties of the paragraph's table level (1 outside tables),
        // no deeper than the tables open.
        const std::int16_t itap = Top().itap;
        if (itap <= 1) return rowDefs[1];
        std::size_t index = static_cast<std::size_t>(itap);
        if (!tables.empty()) index = std::min(index, tables.size());
        return rowDefs[std::min(index, kMaxTableDepth)];
    }

    void EndCell(bool nested) {
        if (!AcceptsTableStructure()) return;
        EndParagraph();
        if (tables.empty()) return;  // a cell mark outside any table only ends the paragraph
        if (!nested)
            while (tables.size() > 1) CloseTopTable();
        tables.back().EndCell();
    }

    void EndRow(bool nested) {
        if (!AcceptsTableStructure()) return;
        if (ParagraphHasContent()) EndParagraph();
        if (tables.empty()) return;
        if (!nested)
            while (tables.size() > 1) CloseTopTable();
        FinishRow();
    }

    bool AcceptsTableStructure() const {
        const Destination d = stack.back().destination;
        return d == Destination::Body || d == Destination::ListText;
    }

    void FinishRow() { tables.back().EndRow(rowDefs[std::min(tables.size(), kMaxTableDepth)]); }

    void CloseTopTable() {
        if (tables.back().RowPending()) FinishRow();
        const std::size_t level = tables.size();
        tables.back().Emit(Level(level - 1), static_cast<std::int32_t>(level));
        tables.pop_back();
    }

    BorderLine* BorderFor(BorderTarget target) {
        switch (target) {
        case BorderTarget::None:
        case BorderTarget::ParaBox: return nullptr;
        case BorderTarget::ParaTop: return &Top().para.borderTop;
        case BorderTarget::ParaBottom: return &Top().para.borderBottom;
        case BorderTarget::ParaLeft: return &Top().para.borderLeft;
        case BorderTarget::ParaRight: return &Top().para.borderRight;
        case BorderTarget::CellTop: return &CurrentRowDef().pending.top;
        case BorderTarget::CellLeft: return &CurrentRowDef().pending.left;
        case BorderTarget::CellBottom: return &CurrentRowDef().pending.bottom;
        case BorderTarget::CellRight: return &CurrentRowDef().pending.right_;
        case BorderTarget::RowTop: return &CurrentRowDef().top;
        case BorderTarget::RowLeft: return &CurrentRowDef().left_;
        case BorderTarget::RowBottom: return &CurrentRowDef().bottom;
        case BorderTarget::RowRight: return &CurrentRowDef().right;
        }
        return nullptr;
    }

    template <typename Change>
    void ChangeBorder(Change change) {
        if (borderTarget >= BorderTarget::ParaTop && borderTarget <= BorderTarget::ParaBox) Top().paraSet |= kSetBorders;
        if (borderTarget == BorderTarget::ParaBox) {
            for (auto t : {BorderTarget::ParaTop, BorderTarget::ParaBottom, BorderTarget::ParaLeft,
                           BorderTarget::ParaRight})
                change(*BorderFor(t));
            return;
        }
        if (BorderLine* line = BorderFor(borderTarget)) change(*line);
    }

    // ------------------------------------------------------------ side text

    bool InHeaderOrFooter() const { return !sides.empty() && sides.back().kind != SideText::Footnote; }

    // A header, footer or footnote: read as paragraphs of its own, apart from
    // the body's open paragraph and tables, for sinks that show it. One level
    // of side text in another at most; the rest is skipped.
    void BeginSide(SideText kind, Lexer& lexer) {
        GroupState& s = Top();
        if (s.ownsSide) return;  // a second side word in the same group: it is side text already
        if (!sink->WantsSideText() || s.destination != Destination::Body || s.Hidden() || sides.size() >= 2)
            return SkipGroup(lexer);
        FlushRun();
        DocumentSink& body = Body();
        sides.push_back({paragraphStarted, paragraphLevel, std::move(tables), kind});
        tables.clear();
        tables.reserve(kMaxTableDepth + 1);
        paragraphStarted = false;
        paragraphLevel = 0;
        s.ownsSide = true;
        s.inTable = false;
        s.itap = -1;
        body.OnSideTextBegin(kind);
    }

    void EndSide() {
        FlushRun();
        if (ParagraphHasContent()) EndParagraph();
        while (!tables.empty()) CloseTopTable();
        sink->OnSideTextEnd();
        SavedBody& saved = sides.back();
        paragraphStarted = saved.paragraphStarted;
        paragraphLevel = saved.paragraphLevel;
        tables = std::move(saved.tables);
        sides.pop_back();
        stack.back().ownsSide = false;
    }

    // A footnote whose reference has no \chftn mark gets a number in the body.
    void BeginFootnote(Lexer& lexer) {
        GroupState& s = Top();
        if (s.ownsSide) return;
        if (!sink->WantsSideText() || s.destination != Destination::Body || s.Hidden() || !sides.empty())
            return SkipGroup(lexer);
        if (!noteMarked) {
            const CharFormat body = s.chr;
            s.chr.vertical = VerticalPosition::Superscript;
            charDirty = true;
            for (const char ch : std::to_string(++footnoteCount)) EmitChar(static_cast<char16_t>(ch));
            FlushRun();
            s.chr = body;
            charDirty = true;
        }
        noteMarked = false;
        BeginSide(SideText::Footnote, lexer);
    }

    // Fields whose text the reader makes itself, in place of the result the
    // file stored: page numbers in headers and footers, the date, the state
    // of a check box, the entry chosen in a drop-down. The result is skipped.
    bool ShowComputedField(Lexer& lexer) {
        std::u16string text;
        const FieldKind kind = KindOfField(fieldInstruction);
        if (kind == FieldKind::Page && InHeaderOrFooter()) {
            text.push_back(kPageNumberMark);
        } else if (kind == FieldKind::PageCount && InHeaderOrFooter()) {
            text.push_back(kPageCountMark);
        } else if (kind == FieldKind::Date) {
            text = FormatFieldDate(fieldInstruction, now);
        } else if (formType == 1) {
            text.push_back((formResult != 25 ? formResult : formDefault) != 0 ? u'\u2612' : u'\u2610');
        } else if (formType == 2) {
            const std::int32_t chosen = formResult != 25 ? formResult : formDefault;
            if (chosen >= 0 && static_cast<std::size_t>(chosen) < formItems.size()) text = formItems[chosen];
        } else {
            return false;
        }
        formType = -1;
        fieldInstruction.clear();
        for (const char16_t c : text) EmitChar(c);
        SkipGroup(lexer);
        return true;
    }

    // ------------------------------------------------------------ pictures

    void EmitPicture() {
        const Picture out = picture.Finish();
        FlushRun();
        InlineTarget().OnPicture(out);
    }

    // ------------------------------------------------------------ control words

    [[gnu::noinline]] void OnDestination(Keyword keyword, Lexer& lexer) {
        GroupState& s = Top();
        switch (keyword) {
        case Keyword::FontTable:
            s.destination = Destination::FontTable;
            break;
        case Keyword::ColorTable:
            s.destination = Destination::ColorTable;
            colors.clear();
            colorEntry = {};
            break;
        case Keyword::StyleSheet:
            s.destination = Destination::StyleSheet;
            break;
        case Keyword::Pict:
            s.destination = Destination::Picture;
            picture.Begin();
            break;
        case Keyword::FieldInstruction:
            if (s.destination != Destination::FieldInstruction) {
                s.destination = Destination::FieldInstruction;
                fieldInstruction.clear();
            }
            break;
        case Keyword::FieldResult:
            if (s.destination == Destination::Body && !s.Hidden()) {
                if (ShowComputedField(lexer)) break;
                const std::string target = HyperlinkTarget(fieldInstruction);
                fieldInstruction.clear();
                if (!target.empty()) {
                    FlushRun();
                    ParagraphTarget().OnLinkBegin(target);
                    s.ownsLink = true;
                }
            }
            break;
        case Keyword::ListText:
        case Keyword::PnText:
            if (s.destination == Destination::Body) {
                s.destination = Destination::ListText;
                s.chr.listMarker = true;
                charDirty = true;
            }
            break;
        case Keyword::ShapeProperty:
            shapePropertyName.clear();
            break;
        case Keyword::ListTable: s.destination = Destination::ListTable; break;
        case Keyword::List:
            if (s.destination != Destination::ListTable) return SkipGroup(lexer);
            s.destination = Destination::List;
            listEntryId = 0;
            numbering.BeginList();
            break;
        case Keyword::ListLevel:
            if (s.destination != Destination::List) return SkipGroup(lexer);
            s.destination = Destination::ListLevel;
            levelEntry = ListLevel{};
            levelText.clear();
            levelTextEnded = false;
            break;
        case Keyword::LevelText:
            if (s.destination != Destination::ListLevel) return SkipGroup(lexer);
            s.destination = Destination::LevelText;
            levelText.clear();
            levelTextEnded = false;
            break;
        case Keyword::ListOverrideTable: s.destination = Destination::ListOverrideTable; break;
        case Keyword::ListOverride:
            if (s.destination != Destination::ListOverrideTable) return SkipGroup(lexer);
            s.destination = Destination::ListOverride;
            overrideListId = overrideNumber = 0;
            break;
        case Keyword::Pn:
            if (s.destination != Destination::Body) return SkipGroup(lexer);
            s.destination = Destination::Pn;
            pnEntry = LegacyNumbering{};
            break;
        case Keyword::PnTextBefore:
        case Keyword::PnTextAfter:
            if (s.destination != Destination::Pn) return SkipGroup(lexer);
            s.destination = keyword == Keyword::PnTextBefore ? Destination::PnTextBefore : Destination::PnTextAfter;
            (keyword == Keyword::PnTextBefore ? pnEntry.before : pnEntry.after).clear();
            break;
        case Keyword::ShapePropertyName:
            s.destination = Destination::ShapePropertyName;
            shapePropertyName.clear();
            break;
        case Keyword::ShapePropertyValue:
            // Of a shape's properties only its picture is shown.
            if (shapePropertyName != u"pib") SkipGroup(lexer);
            break;
        case Keyword::Header: BeginSide(SideText::Header, lexer); break;
        case Keyword::HeaderL: BeginSide(SideText::HeaderLeft, lexer); break;
        case Keyword::HeaderR: BeginSide(SideText::HeaderRight, lexer); break;
        case Keyword::HeaderF: BeginSide(SideText::HeaderFirst, lexer); break;
        case Keyword::Footer: BeginSide(SideText::Footer, lexer); break;
        case Keyword::FooterL: BeginSide(SideText::FooterLeft, lexer); break;
        case Keyword::FooterR: BeginSide(SideText::FooterRight, lexer); break;
        case Keyword::FooterF: BeginSide(SideText::FooterFirst, lexer); break;
        case Keyword::FootnoteDest: BeginFootnote(lexer); break;
        case Keyword::FormField:
            if (s.destination != Destination::FieldInstruction) return SkipGroup(lexer);
            s.destination = Destination::FormField;
            break;
        case Keyword::FormFieldItem:
            if (s.destination != Destination::FormField || formItems.size() >= 64) return SkipGroup(lexer);
            s.destination = Destination::FormFieldItem;
            formItems.emplace_back();
            break;
        case Keyword::Field:
            if (s.destination == Destination::Body) {
                formType = -1;
                formResult = 25;
                formDefault = 0;
                formItems.clear();
            }
            break;
        case Keyword::UnicodePair:
        case Keyword::ShpPict:
        case Keyword::Shp:
        case Keyword::ShpInst:
        case Keyword::ShpText:
        case Keyword::Object:
        case Keyword::Result:
        case Keyword::NestTableProps:
            break;  // their content is read as usual
        default:  // everything else never reaches the page
            SkipGroup(lexer);
            break;
        }
    }

    [[gnu::always_inline]] void OnControlWord(const Token& token, Lexer& lexer) {
        const KeywordInfo info = token.overlong ? KeywordInfo{} : LookupKeyword(token.text, token.key);
        const bool star = starPending;
        starPending = false;
        if (info.keyword != Keyword::Bin) skipUnits = 0;  // a control word ends a \u fallback
        pendingLead = -1;  // a double-byte character is two adjacent bytes, nothing between
        if (star && !info.destination) {
            SkipGroup(lexer);  // an ignorable destination the reader does not know
            return;
        }
        if (info.keyword == Keyword::Unknown) return;  // ignored with its parameter
        if (info.destination) {
            // Destinations are groups: at the top level the word is ignored rather
            // than swallowing the document; beyond the saved depth there is no
            // state of the group's own to change, so it is skipped.
            if (stack.size() <= 1) return;
            if (unsavedDepth > 0) {
                SkipGroup(lexer);
                return;
            }
            if (Top().destination == Destination::FieldInstruction && info.keyword != Keyword::FieldInstruction &&
                info.keyword != Keyword::FieldResult && info.keyword != Keyword::Field &&
                info.keyword != Keyword::FormField) {
                SkipGroup(lexer);
                return;
            }
            OnDestination(info.keyword, lexer);
            return;
        }
        OnWord(info.keyword, token, lexer);
    }

    // Control words by the group keywords.h declares them in: each group's words have
    // a handler of their own, and this flat table picks it.
    enum class WordGroup : std::uint8_t {
        None, Document, Destination, List, FontTable, Style, Character, Paragraph, Border, Table, Special, Page, Picture,
    };
    static constexpr std::size_t kKeywordCount = static_cast<std::size_t>(Keyword::Bin) + 1;
    static constexpr std::array<WordGroup, kKeywordCount> kWordGroups = [] {
        constexpr std::pair<Keyword, WordGroup> kFirsts[] = {
            {Keyword::Rtf, WordGroup::Document},
            {Keyword::FontTable, WordGroup::Destination},
            {Keyword::ListTable, WordGroup::List},
            {Keyword::F, WordGroup::FontTable},
            {Keyword::S, WordGroup::Style},
            {Keyword::Plain, WordGroup::Character},
            {Keyword::Pard, WordGroup::Paragraph},
            {Keyword::BrdrSingle, WordGroup::Border},
            {Keyword::TrowD, WordGroup::Table},
            {Keyword::Par, WordGroup::Special},
            {Keyword::PaperW, WordGroup::Page},
            {Keyword::PngBlip, WordGroup::Picture},
        };
        std::array<WordGroup, kKeywordCount> table{};
        for (const auto& [first, group] : kFirsts)
            for (std::size_t k = static_cast<std::size_t>(first); k < kKeywordCount; ++k) table[k] = group;
        return table;
    }();

    [[gnu::always_inline]] void OnWord(Keyword keyword, const Token& token, Lexer& lexer) {
        switch (kWordGroups[static_cast<std::size_t>(keyword)]) {
        case WordGroup::Document: OnDocumentWord(keyword, token); break;
        case WordGroup::List: OnListWord(keyword, token); break;
        case WordGroup::FontTable: OnFontTableWord(keyword, token); break;
        case WordGroup::Style: OnStyleWord(keyword, token); break;
        case WordGroup::Character: OnCharacterWord(keyword, token); break;
        case WordGroup::Paragraph: OnParagraphWord(keyword, token); break;
        case WordGroup::Border: OnBorderWord(keyword, token); break;
        case WordGroup::Table: OnTableWord(keyword, token); break;
        case WordGroup::Special: OnSpecialWord(keyword, token); break;
        case WordGroup::Page: sections.OnWord(keyword, token); break;
        case WordGroup::Picture: OnPictureWord(keyword, token, lexer); break;
        case WordGroup::None:
        case WordGroup::Destination:
            break;  // unknown words are ignored with their parameter
        }
    }

    // ---- the document and decoding
    [[gnu::always_inline]] void OnDocumentWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        switch (keyword) {
        case Keyword::Ansi: ansiCodePage = CodePage::FromNumber(1252); break;
        case Keyword::Mac: ansiCodePage = CodePage::FromNumber(10000); break;
        case Keyword::Pc: ansiCodePage = CodePage::FromNumber(437); break;
        case Keyword::Pca: ansiCodePage = CodePage::FromNumber(850); break;
        case Keyword::AnsiCpg:
            if (has && p > 0) ansiCodePage = CodePage::FromNumber(p);
            for (GroupState& g : stack)
                if (g.fontIndex < 0) g.codePage = ansiCodePage;
            break;
        case Keyword::Deff:
            if (has) defaultFontNumber = p;
            break;
        case Keyword::Uc: s.unicodeSkip = static_cast<std::uint8_t>(std::clamp(p, 0, 16)); break;
        case Keyword::U:
            if (has) OnUnicode(p);
            break;
        default:
            break;
        }
    }

    // ---- lists
    [[gnu::always_inline]] void OnListWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        switch (keyword) {
        case Keyword::ListId:
            if (s.destination == Destination::List) listEntryId = p;
            if (s.destination == Destination::ListOverride) overrideListId = p;
            break;
        case Keyword::Ls:
            if (s.destination == Destination::ListOverride)
                overrideNumber = p;
            else
                s.listOverride = static_cast<std::int16_t>(std::clamp(p, 0, 32767));
            break;
        case Keyword::Ilvl: s.listLevel = static_cast<std::uint8_t>(std::clamp<std::int32_t>(p, 0, kListLevels - 1)); break;
        case Keyword::LevelNfc:
        case Keyword::LevelNfcN:
            if (s.destination == Destination::ListLevel) levelEntry.style = NumberStyleOfLevelCode(p);
            break;
        case Keyword::LevelStartAt:
            if (s.destination == Destination::ListLevel) levelEntry.startAt = std::clamp(p, 0, 32767);
            break;
        case Keyword::LevelFollow:
            if (s.destination == Destination::ListLevel) levelEntry.follow = static_cast<std::uint8_t>(std::clamp(p, 0, 2));
            break;
        case Keyword::PnLvlBody: pnEntry.bullet = false; pnEntry.level = 0; break;
        case Keyword::PnLvlBlt: pnEntry.bullet = true; break;
        case Keyword::PnLvl: pnEntry.level = std::clamp<std::int32_t>(p, 0, kListLevels); break;
        case Keyword::PnLvlCont: pnEntry.style = NumberStyle::None; break;
        case Keyword::PnDec: pnEntry.style = NumberStyle::Decimal; break;
        case Keyword::PnUcLtr: pnEntry.style = NumberStyle::UpperLetter; break;
        case Keyword::PnLcLtr: pnEntry.style = NumberStyle::LowerLetter; break;
        case Keyword::PnUcRm: pnEntry.style = NumberStyle::UpperRoman; break;
        case Keyword::PnLcRm: pnEntry.style = NumberStyle::LowerRoman; break;
        case Keyword::PnStart: pnEntry.startAt = std::clamp(p, 0, 32767); break;
        case Keyword::PnF:
            // The marker's texts are written in its font.
            if (s.destination == Destination::Pn)
                if (const std::int32_t index = fonts.IndexOf(p); index >= 0) SelectFont(s, index);
            break;
        default:
            break;
        }
    }

    // ---- the font table and colours
    [[gnu::always_inline]] void OnFontTableWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        switch (keyword) {
        case Keyword::F:
            if (s.destination == Destination::FontTable) {
                fonts.BeginEntry(p, ansiCodePage);
            } else if (has) {
                // An undefined font leaves the current one in force.
                if (const std::int32_t index = fonts.IndexOf(p); index >= 0) {
                    SelectFont(s, index);
                    WroteChar(s, kSetFont);
                }
            }
            break;
        case Keyword::FCharset:
            if (s.destination == Destination::FontTable) fonts.SetCharset(p);
            break;
        case Keyword::Cpg:
            if (s.destination == Destination::FontTable) fonts.SetCodePage(p);
            break;
        case Keyword::FNil: fonts.SetFamily(FontFamily::Unknown); break;
        case Keyword::FRoman: fonts.SetFamily(FontFamily::Roman); break;
        case Keyword::FSwiss: fonts.SetFamily(FontFamily::Swiss); break;
        case Keyword::FModern: fonts.SetFamily(FontFamily::Modern); break;
        case Keyword::FScript: fonts.SetFamily(FontFamily::Script); break;
        case Keyword::FDecor: fonts.SetFamily(FontFamily::Decorative); break;
        case Keyword::FTech: fonts.SetFamily(FontFamily::Technical); break;
        case Keyword::Red:
            colorEntry.red = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
            colorEntry.isSet = true;
            break;
        case Keyword::Green:
            colorEntry.green = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
            colorEntry.isSet = true;
            break;
        case Keyword::Blue:
            colorEntry.blue = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
            colorEntry.isSet = true;
            break;
        default:
            break;
        }
    }

    // ---- styles
    [[gnu::always_inline]] void OnStyleWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        switch (keyword) {
        case Keyword::S:
            if (s.destination == Destination::StyleEntry) {
                s.styleNumber = p;
            } else if (const Style* style = styles.Find(p)) {
                ApplyStyle(s, *style);
            }
            break;
        case Keyword::Cs:
            if (s.destination == Destination::StyleEntry) s.styleNumber = -1;
            break;
        default:
            break;
        }
    }

    // ---- character formatting
    [[gnu::always_inline]] void OnCharacterWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        const bool on = !has || p != 0;
        switch (keyword) {
        case Keyword::Plain: ResetCharFormat(s); charDirty = true; break;
        case Keyword::B: s.chr.bold = on; WroteChar(s, kSetBold); break;
        case Keyword::I: s.chr.italic = on; WroteChar(s, kSetItalic); break;
        case Keyword::Ul: s.chr.underline = on ? Underline::Single : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlDouble: s.chr.underline = on ? Underline::Double : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlDotted: s.chr.underline = on ? Underline::Dotted : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlDashed: s.chr.underline = on ? Underline::Dashed : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlWave: s.chr.underline = on ? Underline::Wave : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlThick: s.chr.underline = on ? Underline::Thick : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlWords: s.chr.underline = on ? Underline::Words : Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::UlNone: s.chr.underline = Underline::None; WroteChar(s, kSetUnderline); break;
        case Keyword::Strike: s.chr.strike = on; WroteChar(s, kSetStrike); break;
        case Keyword::StrikeDouble: s.chr.doubleStrike = on; WroteChar(s, kSetStrike); break;
        case Keyword::Fs:
            s.chr.fontSize = has ? std::clamp(p, 2, 3276) : 24;
            WroteChar(s, kSetSize);
            break;
        case Keyword::Cf: s.chr.color = ColorAt(p); WroteChar(s, kSetColor); break;
        case Keyword::Cb:
        case Keyword::Highlight: s.chr.background = ColorAt(p); WroteChar(s, kSetBackground); break;
        case Keyword::Super:
            s.chr.vertical = on ? VerticalPosition::Superscript : VerticalPosition::Baseline;
            WroteChar(s, kSetVertical);
            break;
        case Keyword::Sub:
            s.chr.vertical = on ? VerticalPosition::Subscript : VerticalPosition::Baseline;
            WroteChar(s, kSetVertical);
            break;
        case Keyword::NoSuperSub: s.chr.vertical = VerticalPosition::Baseline; WroteChar(s, kSetVertical); break;
        case Keyword::Up: s.chr.raise = has ? std::clamp(p, 0, 3276) : 6; WroteChar(s, kSetRaise); break;
        case Keyword::Dn: s.chr.raise = -(has ? std::clamp(p, 0, 3276) : 6); WroteChar(s, kSetRaise); break;
        case Keyword::Caps: s.chr.caps = on; WroteChar(s, kSetCaps); break;
        case Keyword::SmallCaps: s.chr.smallCaps = on; WroteChar(s, kSetCaps); break;
        case Keyword::Hidden: s.hiddenText = on; WroteChar(s, kSetHidden); break;
        case Keyword::Deleted: s.deletedText = on; WroteChar(s, kSetHidden); break;
        default:
            break;
        }
    }

    // ---- paragraph formatting
    [[gnu::always_inline]] void OnParagraphWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        const bool on = !has || p != 0;
        switch (keyword) {
        case Keyword::Pard:
            s.para = ParagraphFormat{};
            s.para.widowControl = widowControl;
            s.inTable = false;
            s.itap = -1;
            s.rawLineSpacing = 0;
            s.lineMultiple = false;
            s.tabAlignment = TabAlignment::Left;
            s.tabLeader = TabLeader::None;
            s.paraSet = 0;
            s.listOverride = 0;
            s.listLevel = 0;
            hasParagraphPn = false;
            break;
        case Keyword::Ql: s.para.alignment = Alignment::Left; s.paraSet |= kSetAlign; break;
        case Keyword::Qc: s.para.alignment = Alignment::Center; s.paraSet |= kSetAlign; break;
        case Keyword::Qr: s.para.alignment = Alignment::Right; s.paraSet |= kSetAlign; break;
        case Keyword::Qj:
        case Keyword::Qd: s.para.alignment = Alignment::Justify; s.paraSet |= kSetAlign; break;
        case Keyword::Li: s.para.leftIndent = ClampLength(p); s.paraSet |= kSetLeft; break;
        case Keyword::Ri: s.para.rightIndent = ClampLength(p); s.paraSet |= kSetRight; break;
        case Keyword::Fi: s.para.firstLineIndent = ClampLength(p); s.paraSet |= kSetFirst; break;
        case Keyword::Sb: s.para.spaceBefore = ClampPositive(p); s.paraSet |= kSetBefore; break;
        case Keyword::Sa: s.para.spaceAfter = ClampPositive(p); s.paraSet |= kSetAfter; break;
        case Keyword::Sl:
            s.rawLineSpacing = ClampLength(p);
            s.paraSet |= kSetLineSpacing;
            UpdateLineSpacing(s);
            break;
        case Keyword::SlMult:
            s.lineMultiple = on;
            s.paraSet |= kSetLineSpacing;
            UpdateLineSpacing(s);
            break;
        case Keyword::Tqr: s.tabAlignment = TabAlignment::Right; break;
        case Keyword::Tqc: s.tabAlignment = TabAlignment::Center; break;
        case Keyword::Tqdec: s.tabAlignment = TabAlignment::Decimal; break;
        case Keyword::TlDot: s.tabLeader = TabLeader::Dots; break;
        case Keyword::TlHyph: s.tabLeader = TabLeader::Hyphens; break;
        case Keyword::TlUl: s.tabLeader = TabLeader::Underline; break;
        case Keyword::TlTh: s.tabLeader = TabLeader::Thick; break;
        case Keyword::TlEq: s.tabLeader = TabLeader::Equals; break;
        case Keyword::TlMdot: s.tabLeader = TabLeader::MiddleDots; break;
        case Keyword::Tx:
        case Keyword::Tb:
            if (keyword == Keyword::Tx && s.para.tabs.count < kMaxTabStops) {
                TabStop stop{ClampPositive(p), s.tabAlignment, s.tabLeader};
                auto* begin = s.para.tabs.stops.data();
                auto* end = begin + s.para.tabs.count;
                auto* at = std::lower_bound(begin, end, stop.position,
                                            [](const TabStop& t, std::int32_t pos) { return t.position < pos; });
                if (at == end || at->position != stop.position) {
                    std::move_backward(at, end, end + 1);
                    *at = stop;
                    ++s.para.tabs.count;
                }
            }
            s.tabAlignment = TabAlignment::Left;
            s.tabLeader = TabLeader::None;
            s.paraSet |= kSetTabs;
            break;
        case Keyword::InTable: s.inTable = true; break;
        case Keyword::Itap: s.itap = static_cast<std::int16_t>(std::clamp(p, 0, 1000)); break;
        case Keyword::PageBreakBefore: s.para.pageBreakBefore = on; s.paraSet |= kSetPageBreak; break;
        case Keyword::WidCtlPar: s.para.widowControl = true; break;
        case Keyword::NoWidCtlPar: s.para.widowControl = false; break;
        case Keyword::WidowCtrl:
            widowControl = on;
            s.para.widowControl = on;
            break;
        case Keyword::ParaShading: s.para.background = ColorAt(p); s.paraSet |= kSetShading; break;
        case Keyword::BorderTop: borderTarget = BorderTarget::ParaTop; break;
        case Keyword::BorderBottom: borderTarget = BorderTarget::ParaBottom; break;
        case Keyword::BorderLeft: borderTarget = BorderTarget::ParaLeft; break;
        case Keyword::BorderRight: borderTarget = BorderTarget::ParaRight; break;
        case Keyword::BorderBox: borderTarget = BorderTarget::ParaBox; break;
        default:
            break;
        }
    }

    // ---- border lines
    [[gnu::always_inline]] void OnBorderWord(Keyword keyword, const Token& token) {
        const std::int32_t p = token.parameter;
        switch (keyword) {
        case Keyword::BrdrSingle: ChangeBorder([](BorderLine& b) { b.style = BorderStyle::Single; if (b.width == 0) b.width = 15; }); break;
        case Keyword::BrdrThick: ChangeBorder([](BorderLine& b) { b.style = BorderStyle::Thick; if (b.width == 0) b.width = 30; }); break;
        case Keyword::BrdrDouble: ChangeBorder([](BorderLine& b) { b.style = BorderStyle::Double; if (b.width == 0) b.width = 15; }); break;
        case Keyword::BrdrDotted: ChangeBorder([](BorderLine& b) { b.style = BorderStyle::Dotted; if (b.width == 0) b.width = 15; }); break;
        case Keyword::BrdrDashed: ChangeBorder([](BorderLine& b) { b.style = BorderStyle::Dashed; if (b.width == 0) b.width = 15; }); break;
        case Keyword::BrdrNone: ChangeBorder([](BorderLine& b) { b = BorderLine{}; }); break;
        case Keyword::BrdrWidth: {
            const auto width = static_cast<std::int16_t>(std::clamp(p, 0, 255));
            ChangeBorder([width](BorderLine& b) { b.width = width; });
            break;
        }
        case Keyword::BrdrColor: {
            const Color color = ColorAt(p);
            ChangeBorder([color](BorderLine& b) { b.color = color; });
            break;
        }
        case Keyword::BrdrSpace: {
            const auto spacing = static_cast<std::int16_t>(std::clamp(p, 0, 1440));
            ChangeBorder([spacing](BorderLine& b) { b.spacing = spacing; });
            break;
        }
        default:
            break;
        }
    }

    // ---- tables
    [[gnu::always_inline]] void OnTableWord(Keyword keyword, const Token& token) {
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        const bool on = !has || p != 0;
        switch (keyword) {
        case Keyword::TrowD: {
            RowDef& def = CurrentRowDef();
            def = RowDef{};
            borderTarget = BorderTarget::None;
            break;
        }
        case Keyword::TrGaph: CurrentRowDef().gap = ClampPositive(p); break;
        case Keyword::TrPaddL: SetPadding(CurrentRowDef().padding[kPadLeft], p); break;
        case Keyword::TrPaddR: SetPadding(CurrentRowDef().padding[kPadRight], p); break;
        case Keyword::TrPaddT: SetPadding(CurrentRowDef().padding[kPadTop], p); break;
        case Keyword::TrPaddB: SetPadding(CurrentRowDef().padding[kPadBottom], p); break;
        case Keyword::TrPaddFL: PaddingUnit(CurrentRowDef().padding[kPadLeft], p); break;
        case Keyword::TrPaddFR: PaddingUnit(CurrentRowDef().padding[kPadRight], p); break;
        case Keyword::TrPaddFT: PaddingUnit(CurrentRowDef().padding[kPadTop], p); break;
        case Keyword::TrPaddFB: PaddingUnit(CurrentRowDef().padding[kPadBottom], p); break;
        // Word writes a cell's left padding as \clpadt and its top one as
        // \clpadl, and every reader takes them so.
        case Keyword::ClPadT: SetPadding(CurrentRowDef().pending.padding[kPadLeft], p); break;
        case Keyword::ClPadL: SetPadding(CurrentRowDef().pending.padding[kPadTop], p); break;
        case Keyword::ClPadR: SetPadding(CurrentRowDef().pending.padding[kPadRight], p); break;
        case Keyword::ClPadB: SetPadding(CurrentRowDef().pending.padding[kPadBottom], p); break;
        case Keyword::ClPadFT: PaddingUnit(CurrentRowDef().pending.padding[kPadLeft], p); break;
        case Keyword::ClPadFL: PaddingUnit(CurrentRowDef().pending.padding[kPadTop], p); break;
        case Keyword::ClPadFR: PaddingUnit(CurrentRowDef().pending.padding[kPadRight], p); break;
        case Keyword::ClPadFB: PaddingUnit(CurrentRowDef().pending.padding[kPadBottom], p); break;
        case Keyword::TrLeft: CurrentRowDef().left = ClampLength(p); break;
        case Keyword::TrQl: CurrentRowDef().alignment = Alignment::Left; break;
        case Keyword::TrQc: CurrentRowDef().alignment = Alignment::Center; break;
        case Keyword::TrQr: CurrentRowDef().alignment = Alignment::Right; break;
        case Keyword::TrHdr: CurrentRowDef().header = on; break;
        case Keyword::TrKeep: CurrentRowDef().keep = on; break;
        case Keyword::TrRh: CurrentRowDef().height = ClampLength(p); break;
        case Keyword::TrBrdrT: borderTarget = BorderTarget::RowTop; break;
        case Keyword::TrBrdrL: borderTarget = BorderTarget::RowLeft; break;
        case Keyword::TrBrdrB: borderTarget = BorderTarget::RowBottom; break;
        case Keyword::TrBrdrR: borderTarget = BorderTarget::RowRight; break;
        case Keyword::CellX: {
            RowDef& def = CurrentRowDef();
            if (def.cells.size() < kMaxRowCells) {
                def.pending.right = ClampLength(p);
                def.cells.push_back(def.pending);
            }
            def.pending = CellDef{};
            borderTarget = BorderTarget::None;
            break;
        }
        case Keyword::ClMgf: CurrentRowDef().pending.mergeFirst = true; break;
        case Keyword::ClMrg: CurrentRowDef().pending.merge = true; break;
        case Keyword::ClVmgf: CurrentRowDef().pending.verticalFirst = true; break;
        case Keyword::ClVmrg: CurrentRowDef().pending.verticalMerge = true; break;
        case Keyword::ClBrdrT: borderTarget = BorderTarget::CellTop; break;
        case Keyword::ClBrdrL: borderTarget = BorderTarget::CellLeft; break;
        case Keyword::ClBrdrB: borderTarget = BorderTarget::CellBottom; break;
        case Keyword::ClBrdrR: borderTarget = BorderTarget::CellRight; break;
        case Keyword::ClCbPat: CurrentRowDef().pending.background = ColorAt(p); break;
        case Keyword::ClVertAlT: CurrentRowDef().pending.verticalAlignment = VerticalAlignment::Top; break;
        case Keyword::ClVertAlC: CurrentRowDef().pending.verticalAlignment = VerticalAlignment::Center; break;
        case Keyword::ClVertAlB: CurrentRowDef().pending.verticalAlignment = VerticalAlignment::Bottom; break;
        case Keyword::Cell: EndCell(false); break;
        case Keyword::NestCell: EndCell(true); break;
        case Keyword::Row: EndRow(false); break;
        case Keyword::NestRow: EndRow(true); break;
        default:
            break;
        }
    }

    // ---- breaks, special characters, footnote and page marks, form fields
    [[gnu::always_inline]] void OnSpecialWord(Keyword keyword, const Token& token) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        switch (keyword) {
        case Keyword::Par:
            if (AcceptsText()) EndParagraph();
            break;
        case Keyword::Line:
            if (AcceptsText()) {
                FlushRun();
                InlineTarget().OnLineBreak(Top().chr);
            }
            break;
        case Keyword::Tab: OnTab(); break;
        case Keyword::Page: Break(true); break;
        case Keyword::Sect: Break(false); break;
        case Keyword::Column:
            if (AcceptsText() && ParagraphHasContent()) EndParagraph();
            break;
        case Keyword::EmDash: EmitChar(0x2014); break;
        case Keyword::EnDash: EmitChar(0x2013); break;
        case Keyword::Bullet: EmitChar(0x2022); break;
        case Keyword::LQuote: EmitChar(0x2018); break;
        case Keyword::RQuote: EmitChar(0x2019); break;
        case Keyword::LDblQuote: EmitChar(0x201C); break;
        case Keyword::RDblQuote: EmitChar(0x201D); break;
        case Keyword::EmSpace: EmitChar(0x2003); break;
        case Keyword::EnSpace: EmitChar(0x2002); break;
        case Keyword::QmSpace: EmitChar(0x2005); break;
        case Keyword::Zwj: EmitChar(0x200D); break;
        case Keyword::Zwnj: EmitChar(0x200C); break;
        case Keyword::LtrMark: EmitChar(0x200E); break;
        case Keyword::RtlMark: EmitChar(0x200F); break;
        case Keyword::ChFtn:
            if (AcceptsText()) {
                // In a footnote the mark repeats its reference's number.
                const bool inNote = !sides.empty() && sides.back().kind == SideText::Footnote;
                if (!inNote) noteMarked = true;
                const std::string number = std::to_string(inNote ? footnoteCount : ++footnoteCount);
                for (const char ch : number) EmitChar(static_cast<char16_t>(ch));
            }
            break;
        case Keyword::ChPgn:
            if (AcceptsText() && InHeaderOrFooter()) EmitChar(kPageNumberMark);
            break;
        case Keyword::FfType:
            if (s.destination == Destination::FormField) formType = std::clamp(p, 0, 2);
            break;
        case Keyword::FfRes:
            if (s.destination == Destination::FormField) formResult = std::clamp(p, 0, 255);
            break;
        case Keyword::FfDefRes:
            if (s.destination == Destination::FormField) formDefault = std::clamp(p, 0, 255);
            break;
        default:
            break;
        }
    }

    // ---- pictures and binary data
    [[gnu::always_inline]] void OnPictureWord(Keyword keyword, const Token& token, Lexer& lexer) {
        GroupState& s = Top();
        const std::int32_t p = token.parameter;
        const bool has = token.hasParameter;
        switch (keyword) {
        case Keyword::PngBlip: picture.format = PictureFormat::Png; break;
        case Keyword::JpegBlip: picture.format = PictureFormat::Jpeg; break;
        case Keyword::EmfBlip: picture.format = PictureFormat::Emf; break;
        case Keyword::WmetaFile: picture.format = PictureFormat::Wmf; break;
        case Keyword::PicW: picture.width = ClampPositive(p); break;
        case Keyword::PicH: picture.height = ClampPositive(p); break;
        case Keyword::PicWGoal: picture.goalWidth = ClampPositive(p); break;
        case Keyword::PicHGoal: picture.goalHeight = ClampPositive(p); break;
        case Keyword::PicScaleX: picture.scaleX = has ? std::clamp(p, 1, 1000) : 100; break;
        case Keyword::PicScaleY: picture.scaleY = has ? std::clamp(p, 1, 1000) : 100; break;
        case Keyword::Bin: {
            const std::string_view bytes = lexer.TakeBinary(has ? p : 0);
            if (s.destination == Destination::Picture) {
                picture.SetBinary(bytes);
            }
            skipUnits = 0;
            break;
        }
        default:
            break;
        }
    }

    void OnControlSymbol(const Token& token, Lexer& lexer) {
        const char c = token.text.empty() ? '\0' : token.text[0];
        if (c == '*') {
            starPending = true;
            return;
        }
        if (starPending) {
            starPending = false;
            SkipGroup(lexer);
            return;
        }
        pendingLead = -1;
        if (skipUnits > 0) {  // an escaped character is one fallback unit
            --skipUnits;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}': EmitChar(static_cast<char16_t>(c)); break;
        case '~': EmitChar(0x00A0); break;
        case '-': EmitChar(0x00AD); break;
        case '_': EmitChar(0x2011); break;
        case ' ': EmitChar(u' '); break;
        case '\n':
            if (AcceptsText()) EndParagraph();
            break;
        case '\t': OnTab(); break;
        default: break;  // \| \! \: and other symbols show nothing
        }
    }

    // ------------------------------------------------------------ the pass

    void Run(std::string_view input, std::size_t start) {
        Lexer lexer(input, start);
        // The opening brace of the document
        lexer.Next();
        while (true) {
            const Token token = lexer.Next();
            switch (token.kind) {
            case TokenKind::End:
                Finish();
                return;
            case TokenKind::GroupOpen:
                if (starPending) {
                    // "\*{" names no destination: skip the new group and the one
                    // the star belongs to.
                    starPending = false;
                    PushGroup();
                    SkipGroup(lexer);
                    SkipGroup(lexer);
                    break;
                }
                PushGroup();
                break;
            case TokenKind::GroupClose:
                starPending = false;
                if (!PopGroup(false)) {
                    Finish();  // the document ends with its outermost group
                    return;
                }
                break;
            case TokenKind::ControlWord:
                OnControlWord(token, lexer);
                break;
            case TokenKind::ControlSymbol:
                OnControlSymbol(token, lexer);
                break;
            case TokenKind::HexByte:
                if (starPending) {
                    starPending = false;
                    SkipGroup(lexer);
                    break;
                }
                OnHexByte(token.hexValue, lexer);
                break;
            case TokenKind::Text:
                if (starPending) {
                    starPending = false;
                    SkipGroup(lexer);
                    break;
                }
                OnText(token.text);
                break;
            }
        }
    }

    void Finish() {
        // The end of the input closes every open group.
        unsavedDepth = 0;
        while (stack.size() > 1) PopGroup(false);
        fonts.EndEntry();
        FlushRun();
        if (ParagraphHasContent()) EndParagraph();
        while (!tables.empty()) CloseTopTable();
        if (!sections.Started()) Body();  // an empty document has its page too
        sink->OnDocumentEnd();
    }
};

RtfReader::RtfReader() : m_impl(std::make_unique<Impl>()) {}
RtfReader::~RtfReader() = default;

void RtfReader::SetNow(const std::tm& now) { m_now = now; }

void RtfReader::Read(std::string_view input, DocumentSink& sink) {
    const std::size_t start = FindRtfStart(input);
    m_impl->Reset(sink);
    if (m_now) {
        m_impl->now = *m_now;
    } else {
        const std::time_t now = std::time(nullptr);
        if (const std::tm* local = std::localtime(&now)) m_impl->now = *local;
    }
    m_impl->Run(input, start);
}

}  // namespace velmora::rtf
