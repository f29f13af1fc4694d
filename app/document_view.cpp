#include "document_view.h"

#include "plain_text_sink.h"
#include "rich_text_builder.h"
#include "rtf_reader.h"

#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <fstream>
#include <iterator>
#include <string>

namespace velmora {

DocumentView::DocumentView(QTextEdit* edit) : m_edit(edit) {
    InstallFontFallbacks();
    m_edit->setReadOnly(true);
    m_edit->setUndoRedoEnabled(false);
    m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void DocumentView::LoadRichTextFile(const std::filesystem::path& path) {
    std::string bytes;
    {
        // Read-only, so that others may read the file meanwhile.
        std::error_code error;
        std::ifstream file;
        if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
        if (!file.is_open()) {
            const std::u8string name = path.u8string();
            throw LibraryError("Cannot open file " + std::string(name.begin(), name.end()));
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) throw LibraryError("Failed to Load Stream");
    }
    QTextDocument* document = nullptr;
    try {
        document = BuildRichTextDocument(bytes, m_edit);
    } catch (const rtf::NotRtfError&) {
        // A damaged file shows as the raw text it holds.
        try {
            document = new QTextDocument(m_edit);
            document->setUndoRedoEnabled(false);
            document->setPlainText(QString::fromStdString(rtf::Windows1251ToUtf8(bytes)));
        } catch (...) {
            delete document;
            throw LibraryError("Failed to Load Stream");
        }
    } catch (const std::exception&) {
        throw LibraryError("Failed to Load Stream");
    }
    Show(document);
}

void DocumentView::Clear() {
    auto* document = new QTextDocument(m_edit);
    document->setUndoRedoEnabled(false);
    Show(document);
}

void DocumentView::Show(QTextDocument* document) {
    // Built off-screen and handed over once: the view lays it out a single time.
    // The edit deletes only the document it made itself; one we handed it stays
    // ours to delete, or every selection would keep its document alive. A
    // guarded pointer tells the two cases apart after the hand-over.
    const QPointer<QTextDocument> previous = m_edit->document();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(m_edit->document()->defaultTextOption().wrapMode());
    document->setDefaultTextOption(option);
    m_edit->setDocument(document);
    if (previous && previous != document && previous->parent() == m_edit) delete previous.data();
    m_edit->setReadOnly(true);
    m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace velmora
