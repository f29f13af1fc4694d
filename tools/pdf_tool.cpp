// velmora-pdf: writes an RTF file as the program's PDF export would, for
// comparing pages with other word processors. A file that is not RTF is
// written as the raw text it holds, as the window shows it. Usage: velmora-pdf IN.rtf OUT.pdf
#include "document_printer.h"
#include "font_engine.h"
#include "rich_text_builder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextDocument>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    // Fonts and layout need a GUI application, not a screen. Windows' own platform
    // needs none; elsewhere there may be no display to connect to.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#endif
    velmora::ChooseFontEngine();
    QApplication application(argc, argv);
    // Qt's own copy of the arguments: on Windows read from the wide command line, so
    // Cyrillic file names arrive whole.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: velmora-pdf IN.rtf OUT.pdf\n");
        return 2;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velmora-pdf: %s: %s\n", arguments[1].toUtf8().constData(), in.errorString().toUtf8().constData());
        return 1;
    }
    const QByteArray bytes = in.readAll();
    try {
        const std::unique_ptr<QTextDocument> document(
            velmora::BuildShownDocument(std::string_view(bytes.constData(), bytes.size()), nullptr));
        velmora::ExportPdf(*document, arguments[2], arguments[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-pdf: %s\n", error.what());
        return 1;
    }
    return 0;
}
