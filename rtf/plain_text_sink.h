// The text of a document as the view shows it, as UTF-8: one line per
// paragraph (each table cell's paragraphs on their own lines), tabs as tabs.
#pragma once

#include "document_sink.h"
#include "text_encoding.h"

#include <string>
#include <string_view>

namespace velmora::rtf {

class PlainTextSink final : public DocumentSink {
public:
    // Appends to `out`, which must outlive the sink.
    explicit PlainTextSink(std::string& out) : m_out(out) {}

    void OnText(std::u16string_view text, const CharFormat& format) override;
    void OnTab(const CharFormat&) override { m_out.push_back('\t'); }
    void OnLineBreak(const CharFormat&) override { m_out.push_back('\n'); }
    void OnParagraphEnd(const ParagraphFormat&) override { m_out.push_back('\n'); }
    void OnPageBreak() override {}
    void OnSectionBreak() override {}
    void OnPicture(const Picture&) override {}
    void OnLinkBegin(std::string_view) override {}
    void OnLinkEnd() override {}
    void OnTableBegin(const TableInfo&) override {}
    void OnRowBegin(const RowInfo&) override {}
    void OnCellBegin(int) override {}
    void OnCellEnd() override {}
    void OnRowEnd() override {}
    void OnTableEnd() override {}

private:
    std::string& m_out;
};

// Appends UTF-16 text to `out` as UTF-8; unpaired surrogates become U+FFFD and
// optional hyphens, invisible on the page, are left out.
void AppendUtf16AsUtf8(std::u16string_view text, std::string& out);

// The bytes read as Windows-1251 plain text (what the view shows for a file that is
// not RTF): the text unit's.
using velmora::Windows1251ToUtf8;

// What the view shows for these file bytes: the RTF document's text, or the
// plain-text reading when the bytes are not RTF.
std::string DocumentText(std::string_view bytes);

}  // namespace velmora::rtf
