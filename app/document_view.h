// The document view: shows RTF files in the main window's read-only page view.
#pragma once

#include "document_library.h"

#include <filesystem>
#include <span>
#include <string_view>

class QTextDocument;

namespace velmora {

class PageView;

class DocumentView final : public IDocumentView {
public:
    // Shows documents in `view` (one of the window's pages), which must outlive this.
    explicit DocumentView(PageView* view);

    // Replaces the content with the file's: as RTF, or, when the bytes are not
    // RTF, as Windows-1251 plain text. Throws LibraryError "Cannot open file %s"
    // (the path as UTF-8) or "Failed to Load Stream".
    void LoadRichTextFile(const std::filesystem::path& path) override;
    void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path& path) override;
    // The same for bytes in memory (the guidance, which never goes through a file).
    void LoadRichText(std::string_view bytes) { ShowBytes(bytes); }
    void Clear() override;

private:
    void ShowBytes(std::string_view bytes);
    void Show(QTextDocument* document);

    PageView* m_view;
};

}  // namespace velmora
