// Reading a document as on paper: each section's pages, what can be reached at
// any width, zoom, finding in the text and the PDF.
#include "document_library.h"
#include "document_printer.h"
#include "find_bar.h"
#include "page_view.h"
#include "paged_document.h"
#include "rich_text_builder.h"
#include "text_search.h"

#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <memory>
#include <stdexcept>

using velmora::PagedDocument;
using velmora::PageView;

namespace {

QTextDocument* Build(const QByteArray& rtf) {
    return velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr);
}

// A4 portrait with the templates' margins, then a landscape section.
const QByteArray kPortraitThenLandscape =
    "{\\rtf1\\ansi\\ansicpg1251\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134 "
    "Portrait text. The quick brown fox jumps over the lazy dog, again and again, until the line is full and wraps.\\par"
    "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn1134\\margrsxn1134\\margtsxn850\\margbsxn850 "
    "Landscape text. The quick brown fox jumps over the lazy dog, again and again, until the line is full and wraps, "
    "and once more, as a landscape line holds more words than a portrait one.\\par}";

// The bounding box of the dark pixels of an image.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class ReadingTest : public QObject {
    Q_OBJECT

private slots:
    void pagesFollowEachSectionsPaper_data();
    void pagesFollowEachSectionsPaper();
    void linesFillTheTextWidthOfTheirPaper();
    void selectionAndCopyRunThroughSections();
    void alternatingPapersStayFewDocuments();
    void mouseAndKeysSelectAndCopy();
    void wideTableCanBeReached_data();
    void wideTableCanBeReached();
    void zoomScalesExplicitlySizedText();
    void zoomKeepsTheTextInPlace();
    void firstScreenFirstThenTheRestInSlices_data();
    void firstScreenFirstThenTheRestInSlices();
    void findCountsHits_data();
    void findCountsHits();
    void findWalksHitsAndClosesClean();
    void pdfHasEachSectionsPages();
    void pdfToAMissingFolderFails();
    void pdfOverALinkReplacesTheLinkOnly_data();
    void pdfOverALinkReplacesTheLinkOnly();
    void pdfKeepsThePaperOfADocumentThatBeginsEmpty();
    void pagesShowHeadersFootersAndNotes();
    void fieldsShowTheirValues();
    void headersOfManySectionsStayBounded();
};

void ReadingTest::pagesFollowEachSectionsPaper_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QList<QSizeF>>("pages");  // 100 % pixels, page by page
    const QSizeF a4(793.7, 1122.5);
    QTest::newRow("no paper named: Letter") << QByteArray("{\\rtf1 text\\par}") << QList<QSizeF>{{816, 1056}};
    QTest::newRow("A4") << QByteArray("{\\rtf1\\paperw11906\\paperh16838 text\\par}") << QList<QSizeF>{a4};
    QTest::newRow("landscape given as portrait paper")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838\\landscape text\\par}") << QList<QSizeF>{a4.transposed()};
    QTest::newRow("wide paper without the landscape mark")
        << QByteArray("{\\rtf1\\paperw16838\\paperh11906 text\\par}") << QList<QSizeF>{a4.transposed()};
    QTest::newRow("portrait then landscape section") << kPortraitThenLandscape << QList<QSizeF>{a4, a4.transposed()};
    QTest::newRow("page break") << QByteArray("{\\rtf1\\paperw11906\\paperh16838 a\\page b\\par}") << QList<QSizeF>{a4, a4};
    QTest::newRow("paragraph that starts a page")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838 a\\par\\pard\\pagebb b\\par}") << QList<QSizeF>{a4, a4};
    QTest::newRow("break at the end starts no empty page")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838 a\\par\\page}") << QList<QSizeF>{a4};
    QTest::newRow("broken paper sizes") << QByteArray("{\\rtf1\\paperw2000000000\\paperh10 text\\par}")
                                        << QList<QSizeF>{{22 * 96, 96}};
    QTest::newRow("section break after a table")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838\\trowd\\cellx3000\\pard\\intbl cell\\cell\\row"
                      "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 after\\par}")
        << QList<QSizeF>{a4, a4.transposed()};
}

void ReadingTest::pagesFollowEachSectionsPaper() {
    QFETCH(QByteArray, rtf);
    QFETCH(QList<QSizeF>, pages);
    std::unique_ptr<QTextDocument> document(Build(rtf));
    PagedDocument paged(document.get());
    paged.layOut(PagedDocument::Flow::Pages);
    QCOMPARE(int(paged.pages().size()), int(pages.size()));
    for (int i = 0; i < pages.size(); ++i) {
        const QSizeF size = paged.pages()[i].size;
        QVERIFY2(qAbs(size.width() - pages[i].width()) < 0.5 && qAbs(size.height() - pages[i].height()) < 0.5,
                 qPrintable(QStringLiteral("page %1 is %2 x %3").arg(i + 1).arg(size.width()).arg(size.height())));
    }
    // Every character is on some page, once.
    QCOMPARE(paged.plainText().remove(QChar::ParagraphSeparator).remove(u'\n').remove(u' ').isEmpty(),
             document->toPlainText().trimmed().isEmpty());
}

void ReadingTest::linesFillTheTextWidthOfTheirPaper() {
    std::unique_ptr<QTextDocument> document(Build(kPortraitThenLandscape));
    PagedDocument paged(document.get());
    paged.layOut(PagedDocument::Flow::Pages);
    QCOMPARE(paged.sectionCount(), 2);
    const qreal widths[] = {(11906 - 1701 - 850) / 15.0, (16838 - 1134 - 1134) / 15.0};
    for (int section = 0; section < 2; ++section) {
        QTextBlock first = paged.sectionDocument(section)->begin();
        while (first.text().isEmpty()) first = first.next();
        QVERIFY(first.layout()->lineCount() > 1);
        QVERIFY2(qAbs(first.layout()->lineAt(0).width() / velmora::kLayoutScale - widths[section]) < 1,
                 qPrintable(QString::number(first.layout()->lineAt(0).width())));
    }
    // Laid out as wide as the window instead, both sections take its width.
    paged.layOut(PagedDocument::Flow::WindowWidth, 500);
    QCOMPARE(int(paged.pages().size()), 2);
    QVERIFY(paged.sectionDocument(1)->findBlock(0).layout()->lineAt(0).width() < 500 * velmora::kLayoutScale);
}

void ReadingTest::selectionAndCopyRunThroughSections() {
    PageView view;
    view.resize(600, 400);
    view.setDocument(Build(kPortraitThenLandscape));
    view.selectAll();
    const QString text = view.selectedText();
    QVERIFY(text.startsWith(QStringLiteral("Portrait text.")));
    QVERIFY(text.contains(QStringLiteral("Landscape text.")));
    QCOMPARE(text.trimmed(), view.toPlainText().trimmed());
}

void ReadingTest::alternatingPapersStayFewDocuments() {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i)
        rtf += "\\sectd" + QByteArray(i % 2 ? "\\lndscpsxn\\pgwsxn16838\\pghsxn11906" : "") + " part " +
               QByteArray::number(i) + "\\par\\sect";
    rtf += "}";
    std::unique_ptr<QTextDocument> document(Build(rtf));
    PagedDocument paged(document.get());
    QVERIFY(paged.sectionCount() > 10);
    QVERIFY(paged.sectionCount() <= 64);
    QVERIFY(paged.plainText().contains(QStringLiteral("part 299")));
}

void ReadingTest::mouseAndKeysSelectAndCopy() {
    PageView view;
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setDocument(Build("{\\rtf1\\paperw11906\\paperh16838 alpha beta gamma\\par}"));
    const auto at = [&view](int position) {
        const auto [page, line] = view.pagedDocument().locate(position);
        return (view.pageRect(page).topLeft() + line.center() * view.zoom()).toPoint();
    };
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseMove(view.viewport(), at(10));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(10));
    QCOMPARE(view.selectedText(), QStringLiteral("alpha beta"));
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view.selectedText(), QStringLiteral("alpha beta "));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha beta "));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at(13));
    QCOMPARE(view.selectedText(), QStringLiteral("gamma"));
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view.selectedText().trimmed(), QStringLiteral("alpha beta gamma"));
}

void ReadingTest::wideTableCanBeReached_data() {
    QTest::addColumn<PageView::Layout>("layout");
    QTest::newRow("page layout") << PageView::Layout::Pages;
    QTest::newRow("fit to window") << PageView::Layout::WindowWidth;
}

void ReadingTest::wideTableCanBeReached() {
    QFETCH(PageView::Layout, layout);
    PageView view;
    view.setLayoutMode(layout);
    view.resize(420, 300);
    view.show();
    // 1000 pixels of table in a view of 400.
    view.setDocument(Build("{\\rtf1\\paperw11906\\paperh16838\\trowd\\cellx6000\\cellx12000\\cellx15000"
                           "\\pard\\intbl a\\cell b\\cell far right\\cell\\row\\pard\\par}"));
    QTextDocument* shown = view.pagedDocument().sectionDocument(0);
    QTextTable* table = nullptr;
    for (QTextFrame* frame : shown->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame))) break;
    QVERIFY(table);
    const qreal right = shown->documentLayout()->frameBoundingRect(table).right() / velmora::kLayoutScale;
    QScrollBar* bar = view.horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QVERIFY2(view.pageRect(0).left() + right * view.zoom() <= view.viewport()->width() + 1,
             qPrintable(QStringLiteral("the table ends at %1, the view at %2")
                            .arg(view.pageRect(0).left() + right * view.zoom())
                            .arg(view.viewport()->width())));
}

void ReadingTest::zoomScalesExplicitlySizedText() {
    PageView view;
    view.setLayoutMode(PageView::Layout::WindowWidth);  // white all over: only the text is dark
    view.resize(700, 500);
    view.show();
    view.setDocument(Build("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs48 HH\\par}"));
    const QRect at100 = Ink(view.viewport()->grab().toImage());
    view.setZoom(2);
    QCOMPARE(view.zoom(), 2.0);
    // The lines rewrap to the window once the zoom steps stop: nothing to scroll sideways.
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    QTRY_COMPARE(view.horizontalScrollBar()->maximum(), 0);
    const QRect at200 = Ink(view.viewport()->grab().toImage());
    QVERIFY(!at100.isEmpty());
    const qreal ratio = qreal(at200.height()) / at100.height();
    QVERIFY2(ratio > 1.8 && ratio < 2.2, qPrintable(QString::number(ratio)));
    QVERIFY(at200.width() > 1.8 * at100.width());

    // Ctrl and the wheel zoom a step; the range ends at 50 % and 300 %.
    QWheelEvent wheel(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(view.zoom() > 2.0);
    view.setZoom(10);
    QCOMPARE(view.zoom(), PageView::kMaximumZoom);
    view.setZoom(0.1);
    QCOMPARE(view.zoom(), PageView::kMinimumZoom);
}

void ReadingTest::zoomKeepsTheTextInPlace() {
    QByteArray rtf = "{\\rtf1\\paperw11906\\paperh16838 ";
    for (int i = 0; i < 400; ++i) rtf += "Paragraph " + QByteArray::number(i) + "\\par ";
    rtf += "}";
    for (const PageView::Layout layout : {PageView::Layout::Pages, PageView::Layout::WindowWidth}) {
        PageView view;
        view.setLayoutMode(layout);
        view.resize(600, 400);
        view.show();
        view.setDocument(Build(rtf));
        view.finishLayout();  // the scroll bar's whole length, not the first screen's
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
        const auto paragraphAtTop = [&view] {
            return view.document()->findBlock(view.firstVisiblePosition()).text().section(u' ', 1).toInt();
        };
        const int before = paragraphAtTop();
        QVERIFY(before > 50);
        view.zoomIn();
        view.zoomIn();
        view.zoomIn();
        // The paragraph at the top stays within a few of where it was.
        const int after = paragraphAtTop();
        QVERIFY2(qAbs(after - before) < 8, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    }
}

void ReadingTest::firstScreenFirstThenTheRestInSlices_data() {
    QTest::addColumn<QByteArray>("rtf");
    QByteArray paragraphs = "{\\rtf1\\paperw11906\\paperh16838 ";
    for (int i = 0; i < 600; ++i) paragraphs += "Paragraph " + QByteArray::number(i) + " of a long text.\\par ";
    QByteArray sections = paragraphs;
    sections.chop(0);
    sections += "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 ";
    for (int i = 0; i < 200; ++i) sections += "Landscape " + QByteArray::number(i) + "\\par ";
    paragraphs += "}";
    sections += "}";
    const auto stored = velmora::FindStoredDocument(*velmora::ResourceNameOf(27));
    QTest::newRow("paragraphs") << paragraphs;
    QTest::newRow("a landscape section after") << sections;
    QTest::newRow("the largest template, with tables")
        << QByteArray(reinterpret_cast<const char*>(stored->data()), qsizetype(stored->size()));
}

void ReadingTest::firstScreenFirstThenTheRestInSlices() {
    QFETCH(QByteArray, rtf);
    PageView view;
    view.resize(700, 500);
    view.show();
    view.setDocument(Build(rtf));
    // Only the first screen is laid out before the first paint...
    QVERIFY(view.isLayingOut());
    const int first = view.verticalScrollBar()->maximum();
    QImage shown(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&shown);

    // ...the rest follows while the window answers, and ends as a layout at once does.
    for (int round = 0; round < 10000 && view.isLayingOut(); ++round) QCoreApplication::processEvents();
    QVERIFY(!view.isLayingOut());
    QVERIFY(view.verticalScrollBar()->maximum() > first);
    std::unique_ptr<QTextDocument> document(Build(rtf));
    PagedDocument whole(document.get());
    whole.layOut(PagedDocument::Flow::Pages);
    const auto& pages = view.pagedDocument().pages();
    QCOMPARE(pages.size(), whole.pages().size());
    QVERIFY(pages.size() > 2);
    for (std::size_t i = 0; i < pages.size(); ++i) QCOMPARE(pages[i].size, whole.pages()[i].size);
    QVERIFY(view.verticalScrollBar()->maximum() > 2 * view.viewport()->height());
    QImage settled(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&settled);
    QCOMPARE(settled, shown);
}

void ReadingTest::findCountsHits_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("hits");
    QTest::addColumn<QString>("count");
    QTest::newRow("е finds ё") << "елочка" << 1 << "1 of 1";
    QTest::newRow("ё finds е, any case") << "ёлка" << 3 << "1 of 3";
    QTest::newRow("capitals find small letters") << "КОНЕЦ" << 1 << "1 of 1";
    QTest::newRow("inside a table cell") << "ячейке" << 1 << "1 of 1";
    QTest::newRow("no hit") << "сосна" << 0 << "No matches";
    QTest::newRow("empty") << "" << 0 << "";
}

void ReadingTest::findCountsHits() {
    QFETCH(QString, query);
    QFETCH(int, hits);
    QFETCH(QString, count);
    PageView view;
    view.resize(600, 400);
    view.setDocument(Build("{\\rtf1\\ansi\\ansicpg1251 \\'a8\\'eb\\'ea\\'e0 \\'e8 \\'b8\\'eb\\'ee\\'f7\\'ea\\'e0\\par "
                           "\\'c5\\'cb\\'ca\\'c0\\par\\trowd\\cellx3000\\pard\\intbl \\'e2 \\'ff\\'f7\\'e5\\'e9\\'ea\\'e5 "
                           "\\'e5\\'eb\\'ea\\'e0\\cell\\row\\pard \\'ea\\'ee\\'ed\\'e5\\'f6\\par}"));
    QCOMPARE(view.toPlainText().left(4), QStringLiteral("Ёлка"));
    velmora::FindBar bar;
    bar.setView(&view);
    bar.findText(query);
    QCOMPARE(int(bar.hits().size()), hits);
    QCOMPARE(bar.countText(), count);
    for (const velmora::TextRange& hit : bar.hits())
        QCOMPARE(velmora::FoldForSearch(view.pagedDocument().text(hit)), velmora::FoldForSearch(query));
}

void ReadingTest::findWalksHitsAndClosesClean() {
    QWidget window;
    auto* view = new PageView(&window);
    auto* bar = new velmora::FindBar(&window);
    view->setGeometry(0, 0, 600, 360);
    bar->setGeometry(0, 360, 600, 40);
    bar->setView(view);
    bar->hide();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setDocument(Build("{\\rtf1 one x\\par two x\\par three x\\par}"));
    bar->open();
    auto* field = bar->findChild<QLineEdit*>(QStringLiteral("findField"));
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("X"));
    QCOMPARE(view->searchHits().size(), std::size_t(3));
    QCOMPARE(bar->currentHit(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(bar->countText(), QStringLiteral("2 of 3"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(bar->currentHit(), 0);  // round to the first
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->currentHit(), 2);
    QCOMPARE(view->currentSearchHit(), 2);
    bar->findPrevious();
    QCOMPARE(bar->currentHit(), 1);

    // Another document: the bar stays and searches it.
    view->setDocument(Build("{\\rtf1 only x here\\par}"));
    QVERIFY(bar->isVisible());
    QCOMPARE(view->searchHits().size(), std::size_t(1));
    QCOMPARE(bar->countText(), QStringLiteral("1 of 1"));

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QVERIFY(view->searchHits().empty());
    QVERIFY(view->hasFocus());

    // Reopened, it finds again what it found; Escape in the text closes it as well.
    bar->open();
    QCOMPARE(view->searchHits().size(), std::size_t(1));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QVERIFY(view->searchHits().empty());
}

void ReadingTest::pdfHasEachSectionsPages() {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) QSKIP("poppler-utils are not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("документ.pdf"));
    std::unique_ptr<QTextDocument> document(Build(kPortraitThenLandscape));
    velmora::ExportPdf(*document, path, QStringLiteral("Two sections"));

    QProcess info;
    info.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), path});
    QVERIFY(info.waitForFinished());
    const QString report = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(report));
    QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(report));
    QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 595"))), qPrintable(report));

    // The text can be selected and copied out of it.
    QProcess text;
    text.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(words.contains(QStringLiteral("Portrait text. The quick brown fox")), qPrintable(words));
    QVERIFY2(words.contains(QStringLiteral("Landscape text. The quick brown fox")), qPrintable(words));
}

void ReadingTest::pdfToAMissingFolderFails() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/out.pdf"));
    std::unique_ptr<QTextDocument> document(Build("{\\rtf1 text\\par}"));
    try {
        velmora::ExportPdf(*document, path, QString());
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(path), error.what());
    }
    QVERIFY(!QFile::exists(path));
}

// A link at the chosen path is replaced by the PDF; the file it points to, or the
// missing file a dangling one names, is never written.
void ReadingTest::pdfOverALinkReplacesTheLinkOnly_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("to a file") << false;
    QTest::newRow("dangling") << true;
}

void ReadingTest::pdfOverALinkReplacesTheLinkOnly() {
#ifdef Q_OS_WIN
    QSKIP("links need privileges on Windows");
#endif
    QFETCH(bool, dangling);
    QTemporaryDir folder;
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
    if (!dangling) {
        QFile file(elsewhere);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    QVERIFY(QFile::link(elsewhere, path));
    std::unique_ptr<QTextDocument> document(Build("{\\rtf1 text\\par}"));
    velmora::ExportPdf(*document, path, QString());

    QVERIFY(!QFileInfo(path).isSymLink());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("%PDF"));
    if (dangling) {
        QVERIFY(!QFile::exists(elsewhere));
    } else {
        QFile kept(elsewhere);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("someone else's"));
    }
}

// The export works on a copy of the document, whose first block must still
// carry the first section's paper when the document begins with an empty paragraph.
void ReadingTest::pdfKeepsThePaperOfADocumentThatBeginsEmpty() {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) QSKIP("poppler-utils are not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("landscape.pdf"));
    std::unique_ptr<QTextDocument> document(Build("{\\rtf1\\paperw16838\\paperh11906\\landscape\\pard\\par text\\par}"));
    velmora::ExportPdf(*document, path, QString());
    QProcess info;
    info.start(pdfinfo, {path});
    QVERIFY(info.waitForFinished());
    const QString report = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))), qPrintable(report));
}

// Headers and footers on every page of the PDF: the first page's own with
// \titlepg, page numbers filled in; footnotes numbered after the body.
void ReadingTest::pagesShowHeadersFootersAndNotes() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("poppler-utils are not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sides.pdf"));
    std::unique_ptr<QTextDocument> document(Build(
        "{\\rtf1\\titlepg{\\header\\pard\\qc Running\\par}{\\headerf\\pard first head\\par}"
        "{\\footer\\pard\\qr Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 9}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}\\par}"
        "\\pard body one\\par\\page body two{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Marked note.}"
        " unmarked{\\footnote\\pard\\plain Bare note.}\\par}"));
    velmora::ExportPdf(*document, path, QString());
    const auto pageText = [&](int page) {
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                               path, QStringLiteral("-")});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    };
    const QString first = pageText(1);
    const QString second = pageText(2);
    QVERIFY2(first.contains(QStringLiteral("first head")) && !first.contains(QStringLiteral("Running")), qPrintable(first));
    QVERIFY2(!first.contains(QStringLiteral("Page")), qPrintable(first));  // no first-page footer written
    QVERIFY2(second.contains(QStringLiteral("Running")) && second.contains(QStringLiteral("Page 2 of 2")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("body two1 unmarked2")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("1 Marked note.")) && second.contains(QStringLiteral("Bare note.")),
             qPrintable(second));
    // Side text is not body text: the view's text has the notes, not the headers.
    PagedDocument paged(document.get());
    QVERIFY(!paged.plainText().contains(QStringLiteral("Running")));
}

// Headers of thousands of sections stay bounded: those past a few hundred are dropped.
void ReadingTest::headersOfManySectionsStayBounded() {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 5000; ++i) rtf += "{\\header h" + QByteArray::number(i) + "\\par}s\\par\\sect\\sectd ";
    rtf += "}";
    std::unique_ptr<QTextDocument> document(Build(rtf));
    QVERIFY(document->findChildren<QTextDocument*>().size() <= 260);
    PagedDocument paged(document.get());
    paged.layOut(PagedDocument::Flow::Pages);
    QCOMPARE(static_cast<int>(paged.pages().size()), 5000);
}

void ReadingTest::fieldsShowTheirValues() {
    std::unique_ptr<QTextDocument> document(Build(
        "{\\rtf1 on {\\field{\\*\\fldinst {FORMCHECKBOX {\\*\\formfield{\\fftype1\\ffres1}}}}{\\fldrslt }}"
        " off {\\field{\\*\\fldinst {FORMCHECKBOX {\\*\\formfield{\\fftype1\\ffres25\\ffdefres0}}}}{\\fldrslt }}"
        " pick {\\field{\\*\\fldinst {FORMDROPDOWN {\\*\\formfield{\\fftype2\\ffres1{\\*\\ffname L}{\\*\\ffl one}{\\*\\ffl two}}}}}"
        "{\\fldrslt one}} text {\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0}}}}{\\fldrslt typed}}"
        " date {\\field{\\*\\fldinst DATE \\\\@ \"dd.MM.yyyy\"}{\\fldrslt 01.01.2000}}\\par}"));
    const QString text = document->toPlainText();
    QCOMPARE(text, QStringLiteral("on \u2612 off \u2610 pick two text typed date ") +
                       QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

QTEST_MAIN(ReadingTest)
#include "reading_test.moc"
