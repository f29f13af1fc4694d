#include "document_view.h"

#include "page_view.h"
#include "rich_text_builder.h"
#include "rtf_reader.h"

#include <QTextDocument>

#include <cerrno>
#include <system_error>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {

DocumentView::DocumentView(PageView* view) : m_view(view) { InstallFontFallbacks(); }

void DocumentView::LoadRichTextFile(const std::filesystem::path& path) {
    std::string bytes;
    {
        // Read-only, so that others may read the file meanwhile. Only a regular file:
        // opening a pipe planted in its place would wait for a writer for good.
        // The reason is the check's own (a missing file), or the C library's for the
        // open; something else in the file's place has none.
        const std::u8string name = path.u8string();
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            throw LibraryError(ErrorKind::CannotOpenFile, std::string(name.begin(), name.end()), error);
        std::ifstream file(path, std::ios::binary);
        if (!file.is_open())
            throw LibraryError(ErrorKind::CannotOpenFile, std::string(name.begin(), name.end()),
                               std::error_code(errno, std::generic_category()));
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) throw LibraryError(ErrorKind::FailedToLoadStream);
    }
    ShowBytes(bytes);
}

void DocumentView::LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path&) {
    ShowBytes(std::string_view(reinterpret_cast<const char*>(document.data()), document.size()));
}

void DocumentView::ShowBytes(std::string_view bytes) {
    QTextDocument* document = nullptr;
    try {
        document = BuildShownDocument(bytes, m_view);
    } catch (const std::exception&) {
        throw LibraryError(ErrorKind::FailedToLoadStream);
    }
    Show(document);
}

void DocumentView::Clear() {
    Show(NewLayoutDocument(m_view));
}

void DocumentView::Show(QTextDocument* document) {
    // Built off-screen and handed over once: the view lays it out a single time,
    // and deletes the document it showed before.
    m_view->setDocument(document);
}

}  // namespace velmora
