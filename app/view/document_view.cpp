#include "document_view.h"

#include "page_view.h"
#include "rich_text_builder.h"
#include "rtf_reader.h"

#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {

DocumentView::DocumentView(PageView* view) : m_view(view) { InstallFontFallbacks(); }

DocumentView::~DocumentView() = default;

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

namespace {

std::string_view BytesOf(std::span<const std::byte> document) {
    return {reinterpret_cast<const char*>(document.data()), document.size()};
}

}  // namespace

void DocumentView::LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path&) {
    const std::string_view bytes = BytesOf(document);
    // The very bytes built ahead: shown as built, once.
    for (auto it = m_prebuilt.begin(); it != m_prebuilt.end(); ++it)
        if (it->first.data() == bytes.data() && it->first.size() == bytes.size()) {
            QTextDocument* built = it->second.release();
            m_prebuilt.erase(it);
            return Show(built);
        }
    ShowBytes(bytes);
}

void DocumentView::Prebuild(std::span<const std::byte> document) {
    if (IsPrebuilt(document)) return;
    std::unique_ptr<QTextDocument> built;
    try {
        built.reset(BuildShownDocument(BytesOf(document), nullptr));
    } catch (const std::exception&) {
        return;  // shown (and reported) when it is selected
    }
    if (m_prebuilt.size() >= kMostPrebuilt) m_prebuilt.erase(m_prebuilt.begin());
    m_prebuilt.emplace_back(BytesOf(document), std::move(built));
}

bool DocumentView::IsPrebuilt(std::span<const std::byte> document) const {
    const std::string_view bytes = BytesOf(document);
    for (const auto& [from, built] : m_prebuilt)
        if (from.data() == bytes.data() && from.size() == bytes.size()) return true;
    return false;
}

void DocumentView::KeepPrebuilt(const std::vector<std::span<const std::byte>>& wanted) {
    std::erase_if(m_prebuilt, [&](const auto& entry) {
        return std::none_of(wanted.begin(), wanted.end(), [&](std::span<const std::byte> document) {
            return entry.first.data() == BytesOf(document).data() && entry.first.size() == document.size();
        });
    });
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
