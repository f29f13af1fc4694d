// A sink that writes each event as one line of text, so that tests can state
// what a snippet must produce in a readable form. Only what differs from the
// defaults is written.
#pragma once

#include "document_sink.h"
#include "plain_text_sink.h"

#include <cstdio>
#include <string>
#include <vector>

namespace velmora::rtf::testing {

class EventTrace final : public DocumentSink {
public:
    std::string trace;

    void OnText(std::u16string_view text, const CharFormat& f) override {
        std::string line = "\"";
        AppendUtf16AsUtf8(text, line);
        line += "\"" + Describe(f);
        Add(line);
    }
    void OnTab(const CharFormat& f) override { Add("TAB" + Describe(f)); }
    void OnLineBreak(const CharFormat&) override { Add("BR"); }
    void OnParagraphEnd(const ParagraphFormat& p) override { Add("P" + Describe(p)); }
    void OnPageBreak() override { Add("PAGE"); }
    void OnSectionBreak() override { Add("SECT"); }
    void OnSectionBegin(const SectionFormat& s) override {
        Add("SECTION " + std::to_string(s.paperWidth) + "x" + std::to_string(s.paperHeight) + " margins=" +
            std::to_string(s.marginLeft) + "," + std::to_string(s.marginRight) + "," + std::to_string(s.marginTop) +
            "," + std::to_string(s.marginBottom) + (s.landscape ? " landscape" : ""));
    }
    void OnPicture(const Picture& p) override {
        static const char* const kFormats[] = {"png", "jpeg", "emf", "wmf", "other"};
        Add("PICT " + std::string(kFormats[static_cast<int>(p.format)]) + " " + std::to_string(p.width) + "x" +
            std::to_string(p.height) + " " + std::to_string(p.data.size()));
    }
    void OnLinkBegin(std::string_view target) override { Add("LINK " + std::string(target)); }
    void OnLinkEnd() override { Add("/LINK"); }
    void OnTableBegin(const TableInfo& t) override {
        std::string edges;
        for (const auto e : t.columnEdges) edges += (edges.empty() ? "" : ",") + std::to_string(e);
        Add("TABLE level=" + std::to_string(t.nestingLevel) + " rows=" + std::to_string(t.rowCount) +
            " edges=" + edges);
    }
    void OnRowBegin(const RowInfo& r) override {
        m_cells.emplace_back(r.cells.begin(), r.cells.end());
        Add(std::string("ROW") + (r.header ? " header" : ""));
    }
    void OnCellBegin(int index) override {
        const CellInfo& c = m_cells.back()[static_cast<std::size_t>(index)];
        std::string line = "CELL col=" + std::to_string(c.column);
        if (c.columnSpan != 1) line += " span=" + std::to_string(c.columnSpan);
        if (c.rowSpan != 1) line += " rowspan=" + std::to_string(c.rowSpan);
        if (c.covered) line += " covered";
        if (c.verticalAlignment == VerticalAlignment::Center) line += " vcenter";
        if (c.verticalAlignment == VerticalAlignment::Bottom) line += " vbottom";
        if (c.background.isSet) line += " bg=" + Hex(c.background);
        if (c.paddingLeft != 0 || c.paddingRight != 0 || c.paddingTop != 0 || c.paddingBottom != 0)
            line += " pad=" + std::to_string(c.paddingLeft) + "," + std::to_string(c.paddingRight) + "," +
                    std::to_string(c.paddingTop) + "," + std::to_string(c.paddingBottom);
        const std::string borders = Border("t", c.top) + Border("l", c.left) + Border("b", c.bottom) +
                                    Border("r", c.right);
        if (!borders.empty()) line += " borders=" + borders;
        Add(line);
    }
    void OnCellEnd() override { Add("/CELL"); }
    void OnRowEnd() override {
        m_cells.pop_back();
        Add("/ROW");
    }
    void OnTableEnd() override { Add("/TABLE"); }

private:
    std::vector<std::vector<CellInfo>> m_cells;

    void Add(const std::string& line) { trace += line + "\n"; }

    static std::string Hex(const Color& c) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
        return buffer;
    }

    static std::string Border(const char* side, const BorderLine& b) {
        static const char* const kStyles[] = {"none", "s", "db", "dot", "dash", "th"};
        if (b.style == BorderStyle::None) return {};
        return std::string(side) + ":" + kStyles[static_cast<int>(b.style)] + ";";
    }

    static std::string Describe(const CharFormat& f) {
        std::vector<std::string> a;
        if (!f.fontName.empty()) {
            std::string name;
            AppendUtf16AsUtf8(f.fontName, name);
            a.push_back("font=" + name);
        }
        if (f.fontSize != 24) a.push_back("fs" + std::to_string(f.fontSize));
        if (f.bold) a.push_back("b");
        if (f.italic) a.push_back("i");
        static const char* const kUnderlines[] = {"", "ul", "uldb", "uldot", "uldash", "ulwave", "ulth", "ulw"};
        if (f.underline != Underline::None) a.push_back(kUnderlines[static_cast<int>(f.underline)]);
        if (f.strike) a.push_back("strike");
        if (f.doubleStrike) a.push_back("striked");
        if (f.vertical == VerticalPosition::Superscript) a.push_back("super");
        if (f.vertical == VerticalPosition::Subscript) a.push_back("sub");
        if (f.raise != 0) a.push_back("up" + std::to_string(f.raise));
        if (f.caps) a.push_back("caps");
        if (f.smallCaps) a.push_back("scaps");
        if (f.listMarker) a.push_back("marker");
        if (f.color.isSet) a.push_back("color=" + Hex(f.color));
        if (f.background.isSet) a.push_back("bg=" + Hex(f.background));
        return Join(a);
    }

    static std::string Describe(const ParagraphFormat& p) {
        std::vector<std::string> a;
        static const char* const kAlign[] = {"", "qc", "qr", "qj"};
        if (p.alignment != Alignment::Left) a.push_back(kAlign[static_cast<int>(p.alignment)]);
        if (p.leftIndent != 0) a.push_back("li" + std::to_string(p.leftIndent));
        if (p.rightIndent != 0) a.push_back("ri" + std::to_string(p.rightIndent));
        if (p.firstLineIndent != 0) a.push_back("fi" + std::to_string(p.firstLineIndent));
        if (p.spaceBefore != 0) a.push_back("sb" + std::to_string(p.spaceBefore));
        if (p.spaceAfter != 0) a.push_back("sa" + std::to_string(p.spaceAfter));
        static const char* const kRules[] = {"", "atleast", "exactly", "multiple"};
        if (p.lineSpacingRule != LineSpacing::Auto)
            a.push_back(std::string(kRules[static_cast<int>(p.lineSpacingRule)]) + std::to_string(p.lineSpacing));
        if (p.pageBreakBefore) a.push_back("pagebb");
        if (p.background.isSet) a.push_back("bg=" + Hex(p.background));
        const std::string borders = Border("t", p.borderTop) + Border("l", p.borderLeft) +
                                    Border("b", p.borderBottom) + Border("r", p.borderRight);
        if (!borders.empty()) a.push_back("borders=" + borders);
        static const char* const kTabAlign[] = {"", "c", "r", "dec"};
        static const char* const kLeaders[] = {"", ".", "-", "_", "th", "=", "mdot"};
        for (const TabStop& t : p.TabStops())
            a.push_back("tab" + std::to_string(t.position) + kTabAlign[static_cast<int>(t.alignment)] +
                        kLeaders[static_cast<int>(t.leader)]);
        return Join(a);
    }

    static std::string Join(const std::vector<std::string>& parts) {
        if (parts.empty()) return {};
        std::string out = " [";
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " " : "") + parts[i];
        return out + "]";
    }
};

}  // namespace velmora::rtf::testing
