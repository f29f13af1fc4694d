#include "document_printer.h"

#include "paged_document.h"
#include "safe_write.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QBuffer>
#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <filesystem>
#include <span>
#include <memory>
#include <stdexcept>

namespace velmora {

namespace {

// Pixels at 96 dpi to points.
constexpr qreal kPointsPerPixel = 72.0 / 96.0;

QPageLayout PaperOf(const PageGeometry& geometry) {
    const QSizeF paper = geometry.paper * kPointsPerPixel;
    const bool landscape = geometry.landscape();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The document laid out on its paper, apart from the view's copy, which may be
// laid out as wide as the window.
struct PrintCopy {
    explicit PrintCopy(const QTextDocument& shown) : document(Clone(shown)), paged(document.get(), &shown) {
        paged.layOut(PagedDocument::Flow::Pages);
    }
    // A clone's first block has the default format, not the first paragraph's,
    // which carries the first section's paper.
    static QTextDocument* Clone(const QTextDocument& shown) {
        QTextDocument* copy = shown.clone();
        if (!QTextCursor(copy->begin()).currentTable()) {
            QTextCursor first(copy->begin());
            first.setBlockFormat(shown.begin().blockFormat());
            first.setBlockCharFormat(shown.begin().charFormat());
        }
        return copy;
    }
    std::unique_ptr<QTextDocument> document;
    PagedDocument paged;
};

}  // namespace

bool PaintPages(const PagedDocument& document, QPagedPaintDevice* device) {
    QPainter painter;
    const std::vector<PagedDocument::Page>& pages = document.pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PagedDocument::Page& page = pages[i];
        const PageGeometry& geometry = document.geometry(page.section);
        device->setPageLayout(PaperOf(geometry));
        if (i == 0) {
            if (!painter.begin(device)) return false;
        } else if (!device->newPage()) {
            return false;
        }
        const qreal dpi = device->logicalDpiX();
        const QSizeF paper = device->pageLayout().fullRectPoints().size() * (dpi / 72.0);
        const bool turn = geometry.landscape() != (paper.width() > paper.height());
        const QSizeF shown = (turn ? page.size.transposed() : page.size) * (dpi / 96.0);
        // At print size; smaller only where a page is wider than its paper.
        const qreal scale = dpi / 96.0 * std::min({1.0, paper.width() / shown.width(), paper.height() / shown.height()});
        painter.save();
        if (turn) {
            painter.translate(paper.width(), 0);
            painter.rotate(90);
        }
        painter.scale(scale, scale);
        document.paintPage(&painter, page, {});
        painter.restore();
    }
    return painter.end();
}

void ExportPdf(const QTextDocument& document, const QString& path, const QString& title) {
    const PrintCopy copy(document);
    // Made whole in memory, then written like every other file of ours: a full disk
    // leaves no truncated PDF behind a reported success, and a link at the path is
    // replaced, never written through.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmora"));
        writer.setResolution(1200);
        if (!PaintPages(copy.paged, &writer))
            throw std::runtime_error(
                QCoreApplication::translate("velmora::DocumentPrinter", "Cannot write the PDF file %1: %2")
                    .arg(QDir::toNativeSeparators(path), QCoreApplication::translate("velmora::DocumentPrinter",
                                                                                      "the pages could not be drawn"))
                    .toStdString());
    }
    WriteFileSafely(std::filesystem::path(path.toStdU16String()), std::as_bytes(std::span(pdf.constData(), pdf.size())),
                    WriteMode::Replace);
}

void PrintWithPreview(const QTextDocument& document, const QString& title, QWidget* parent) {
    const PrintCopy copy(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(PaperOf(copy.paged.geometry(0)));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&copy](QPrinter* target) { PaintPages(copy.paged, target); });
    preview.exec();
}

}  // namespace velmora
