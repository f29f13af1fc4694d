// Builds a QTextDocument from what the RTF reader reports, directly through a
// QTextCursor (no HTML in between).
#pragma once

#include "document_sink.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>
#include <string_view>
#include <vector>

class QObject;
class QTextDocument;
class QTextTable;

namespace velmora {

class RichTextBuilder final : public rtf::DocumentSink {
public:
    // Appends to `document`, which should be detached from any view while it is
    // built: every insertion into a shown document relayouts it.
    explicit RichTextBuilder(QTextDocument* document);

    void OnText(std::u16string_view text, const rtf::CharFormat& format) override;
    void OnTab(const rtf::CharFormat& format) override;
    void OnLineBreak(const rtf::CharFormat& format) override;
    void OnParagraphEnd(const rtf::ParagraphFormat& format) override;
    void OnPageBreak() override;
    void OnSectionBreak() override {}
    void OnPicture(const rtf::Picture& picture) override;
    void OnLinkBegin(std::string_view target) override;
    void OnLinkEnd() override;
    void OnTableBegin(const rtf::TableInfo& table) override;
    void OnRowBegin(const rtf::RowInfo& row) override;
    void OnCellBegin(int index) override;
    void OnCellEnd() override {}
    void OnRowEnd() override {}
    void OnTableEnd() override;
    void OnDocumentEnd() override;

private:
    struct OpenTable {
        QTextTable* table = nullptr;
        int row = -1;
        std::vector<rtf::CellInfo> cells;
    };

    void Append(std::u16string_view text, const rtf::CharFormat& format);
    void Append(QChar c, const rtf::CharFormat& format);
    void UseFormat(const rtf::CharFormat& format);
    void Flush();
    void BeginContent();
    QTextCharFormat ToQt(const rtf::CharFormat& format);

    QTextDocument* m_document;
    QTextCursor m_cursor;
    QString m_run;                 // text gathered under m_runFormat, inserted at once
    rtf::CharFormat m_format;      // the reader's format of the run
    QTextCharFormat m_runFormat;   // its Qt form
    bool m_haveFormat = false;
    bool m_needBlock = false;      // the current block ended: content needs a new one
    bool m_inCoveredCell = false;  // reading a cell merged into another one
    bool m_coveredCellHasContent = false;
    QString m_link;
    std::vector<OpenTable> m_tables;
    QHash<const char16_t*, QString> m_fontNames;
    int m_imageCount = 0;
};

// Reads RTF bytes into a new document with the view's defaults (owned by
// `parent`). Throws rtf::NotRtfError when the bytes are not RTF.
QTextDocument* BuildRichTextDocument(std::string_view rtf, QObject* parent);

// Lets documents naming Windows fonts show in their metric twins (Liberation
// Serif, Sans and Mono) on systems without them. Safe to call repeatedly.
void InstallFontFallbacks();

}  // namespace velmora
