// The document view: shows RTF files in the main window's read-only page view.
#pragma once

#include "document_library.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QTextDocument;

namespace velmora {

class PageView;

class DocumentView final : public IDocumentView {
public:
    // Shows documents in `view` (one of the window's pages), which must outlive this.
    explicit DocumentView(PageView* view);
    ~DocumentView() override;

    // Replaces the content with the file's: as RTF, or, when the bytes are not
    // RTF, as Windows-1251 plain text. Throws LibraryError "Cannot open file %s"
    // (the path as UTF-8) or "Failed to Load Stream".
    void LoadRichTextFile(const std::filesystem::path& path) override;
    void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path& path) override;
    // The same for bytes in memory (the guidance, which never goes through a file).
    void LoadRichText(std::string_view bytes) { ShowBytes(bytes); }
    void Clear() override;

    // Builds a stored document ahead (when the window is idle), so that showing
    // it later takes the built one instead of reading it again. At most
    // kMostPrebuilt are kept; the oldest goes first.
    static constexpr std::size_t kMostPrebuilt = 2;
    void Prebuild(std::span<const std::byte> document);
    bool IsPrebuilt(std::span<const std::byte> document) const;
    // Drops what was built ahead for other documents than `wanted`.
    void KeepPrebuilt(const std::vector<std::span<const std::byte>>& wanted);

private:
    void ShowBytes(std::string_view bytes);
    void Show(QTextDocument* document);

    PageView* m_view;
    // Built ahead, by the stored bytes they were built from (which stay in place
    // for the program's life).
    std::vector<std::pair<std::string_view, std::unique_ptr<QTextDocument>>> m_prebuilt;
};

}  // namespace velmora
