// velmora-pdf: writes an RTF file as the program's PDF export would, for
// comparing pages with other word processors. A file that is not RTF is
// written as the raw text it holds, as the window shows it. Usage: velmora-pdf IN.rtf OUT.pdf
#include "document_printer.h"
#include "rich_text_builder.h"

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    // Fonts and layout need a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-pdf IN.rtf OUT.pdf\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velmora-pdf: %s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    const QByteArray bytes = in.readAll();
    try {
        const std::unique_ptr<QTextDocument> document(
            velmora::BuildShownDocument(std::string_view(bytes.constData(), bytes.size()), nullptr));
        velmora::ExportPdf(*document, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-pdf: %s\n", error.what());
        return 1;
    }
    return 0;
}
