// The document view: shows RTF files in the main window's read-only QTextEdit.
#pragma once

#include "document_library.h"

#include <filesystem>

class QTextDocument;
class QTextEdit;

namespace velmora {

class DocumentView final : public IDocumentView {
public:
    // Shows documents in `edit` (the window's RichEdit1), which must outlive the
    // view; makes it read-only with selectable, copyable text.
    explicit DocumentView(QTextEdit* edit);

    // Replaces the content with the file's: as RTF, or, when the bytes are not
    // RTF, as Windows-1251 plain text. Throws LibraryError "Cannot open file %s"
    // (the path as UTF-8) or "Failed to Load Stream".
    void LoadRichTextFile(const std::filesystem::path& path) override;
    void Clear() override;

private:
    void Show(QTextDocument* document);

    QTextEdit* m_edit;
};

}  // namespace velmora
