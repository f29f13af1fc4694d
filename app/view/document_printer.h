// Printing and PDF export: the pages as the page view shows them, each on its
// section's paper in its orientation.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace velmora {

class PagedDocument;

// Paints every page of `document` (laid out on pages) onto `device`, each on its
// own paper. Where the device keeps one paper for the whole job (some printer
// drivers, the preview), a page of the other orientation is turned to fit it.
// Returns false when the device cannot be painted on.
bool PaintPages(const PagedDocument& document, QPagedPaintDevice* device);

// Writes `document` as a PDF file at `path`, replacing it (a link too: the link
// itself) only once it is complete. Throws LibraryError when the file cannot be
// written, std::runtime_error when the pages cannot be drawn.
void ExportPdf(const QTextDocument& document, const QString& path, const QString& title);

// Shows the print preview of `document`, from which it can be printed.
void PrintWithPreview(const QTextDocument& document, const QString& title, QWidget* parent);

}  // namespace velmora
