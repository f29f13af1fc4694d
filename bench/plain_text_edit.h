// The plain view the benchmarks compare the page view with: a QTextEdit showing
// the document as built, with Qt's own layout (which lays out only what is shown
// before it paints, the rest later) and nothing of the page view.
#pragma once

#include "document_library.h"
#include "page_geometry.h"
#include "rich_text_builder.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextDocument>
#include <QTextEdit>

#include <fstream>
#include <iterator>
#include <string>

namespace velmora::bench {

// A QTextEdit that draws its document at the screen's scale: our documents are
// built in layout units (kLayoutScale to the pixel), so its lines are set that
// much wider and the painter scaled back, as the page view does.
class ScaledTextEdit final : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void resizeEvent(QResizeEvent* event) override {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(static_cast<int>(viewport()->width() * velmora::kLayoutScale));
        QTextEdit::resizeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::white);
        painter.scale(1 / velmora::kLayoutScale, 1 / velmora::kLayoutScale);
        const QRectF exposed(QRectF(event->rect()).topLeft() * velmora::kLayoutScale,
                             QRectF(event->rect()).size() * velmora::kLayoutScale);
        document()->drawContents(&painter, exposed);
    }
};

class TextEditView final : public velmora::IDocumentView {
public:
    explicit TextEditView(QTextEdit* edit) : m_edit(edit) {}
    void LoadRichTextFile(const std::filesystem::path& path) override {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        Show(bytes);
    }
    void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path&) override {
        Show(std::string_view(reinterpret_cast<const char*>(document.data()), document.size()));
    }
    void Clear() override { m_edit->clear(); }

private:
    void Show(std::string_view bytes) {
        // The edit deletes a document it made itself; ours it leaves.
        QTextDocument* previous = m_edit->document();
        const bool ours = previous->parent() == m_edit;
        m_edit->setDocument(velmora::BuildShownDocument(bytes, m_edit));
        if (ours) delete previous;
    }
    QTextEdit* m_edit;
};

}  // namespace velmora::bench
