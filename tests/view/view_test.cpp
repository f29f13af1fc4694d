// The Qt side of the document view: what the builder makes of small RTF
// fixtures (tables, merges, formats, pictures), and the view's loading rules.
#include "document_view.h"
#include "page_view.h"
#include "rich_text_builder.h"
#include "rtf_reader.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <memory>

namespace {

using velmora::BuildRichTextDocument;

std::unique_ptr<QTextDocument> Build(const QByteArray& rtf) {
    return std::unique_ptr<QTextDocument>(BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr));
}

QList<QTextTable*> Tables(QTextFrame* frame) {
    QList<QTextTable*> out;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) out.append(table);
        out.append(Tables(child));
    }
    return out;
}

// The character format in force at the first occurrence of `text`.
QTextCharFormat FormatOf(QTextDocument& document, const QString& text) {
    QTextCursor found = document.find(text);
    if (found.isNull()) return {};
    QTextCursor at(&document);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

QTextBlockFormat BlockOf(QTextDocument& document, const QString& text) {
    return document.find(text).blockFormat();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void nestedTableLivesInItsCell();
    void characterFormats_data();
    void characterFormats();
    void paragraphFormats();
    void styleFirstLineIndent();
    void pictures();
    void hyperlinks();
    void loadsRtfReadOnly();
    void showsOtherBytesAsPlainText();
    void reportsAFileThatCannotBeOpened_data();
    void reportsAFileThatCannotBeOpened();
    void clearEmptiesTheView();
    void prebuiltDocumentIsShownOnceAndFew();
};

void ViewTest::tables_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // row, column, row span, column span of the cells that span more than one
    QTest::addColumn<QList<QList<int>>>("spans");
    QTest::addColumn<QStringList>("cellTexts");  // row by row, covered cells left out

    QTest::newRow("simple") << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl A\\cell B\\cell\\row"
                                          "\\trowd\\cellx3000\\cellx6000\\pard\\intbl C\\cell D\\cell\\row\\pard after\\par}")
                            << 2 << 2 << QList<QList<int>>{} << QStringList{"A", "B", "C", "D"};
    QTest::newRow("horizontal merge")
        << QByteArray("{\\rtf1\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl Wide\\cell\\cell C\\cell\\row"
                      "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl 1\\cell 2\\cell 3\\cell\\row\\pard\\par}")
        << 2 << 3 << QList<QList<int>>{{0, 0, 1, 2}} << QStringList{"Wide", "C", "1", "2", "3"};
    QTest::newRow("vertical merge")
        << QByteArray("{\\rtf1\\trowd\\clvmgf\\cellx3000\\cellx6000\\pard\\intbl Tall\\cell A\\cell\\row"
                      "\\trowd\\clvmrg\\cellx3000\\cellx6000\\pard\\intbl\\cell B\\cell\\row\\pard\\par}")
        << 2 << 2 << QList<QList<int>>{{0, 0, 2, 1}} << QStringList{"Tall", "A", "B"};
    QTest::newRow("wider cell")
        << QByteArray("{\\rtf1\\trowd\\cellx6000\\pard\\intbl Wide\\cell\\row"
                      "\\trowd\\cellx2000\\cellx6000\\pard\\intbl 1\\cell 2\\cell\\row\\pard\\par}")
        << 2 << 2 << QList<QList<int>>{{0, 0, 1, 2}} << QStringList{"Wide", "1", "2"};
}

void ViewTest::tables() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QList<QList<int>>, spans);
    QFETCH(QStringList, cellTexts);
    auto document = Build(rtf);
    const QList<QTextTable*> tables = Tables(document->rootFrame());
    QCOMPARE(tables.size(), 1);
    QTextTable* table = tables.first();
    QCOMPARE(table->rows(), rows);
    QCOMPARE(table->columns(), columns);
    for (const QList<int>& span : spans) {
        const QTextTableCell cell = table->cellAt(span[0], span[1]);
        QCOMPARE(cell.rowSpan(), span[2]);
        QCOMPARE(cell.columnSpan(), span[3]);
    }
    QStringList texts;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;  // covered by a merged cell
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            if (!cursor.selectedText().isEmpty()) texts.append(cursor.selectedText());
        }
    }
    QCOMPARE(texts, cellTexts);
    // Columns follow the \cellx edges (twips / 15 = pixels).
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), columns);
    QCOMPARE(widths.first().type(), QTextLength::FixedLength);
}

void ViewTest::nestedTableLivesInItsCell() {
    auto document = Build("{\\rtf1\\trowd\\cellx6000\\pard\\intbl\\itap1 Outer\\par\\pard\\intbl\\itap2 In1\\nestcell In2\\nestcell"
                          "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}{\\nonesttables In1 In2\\par}"
                          "\\pard\\intbl\\itap1\\cell\\row\\pard after\\par}");
    const QList<QTextTable*> top = Tables(document->rootFrame());
    QCOMPARE(top.size(), 2);
    QTextTable* outer = top[0];
    QTextTable* inner = top[1];
    QCOMPARE(inner->parentFrame(), static_cast<QTextFrame*>(outer));
    QCOMPARE(inner->columns(), 2);
    QCOMPARE(inner->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("In2"));
    QVERIFY(!document->toPlainText().contains(QStringLiteral("In1 In2")));
    QCOMPARE(document->lastBlock().text(), QStringLiteral("after"));
}

void ViewTest::characterFormats_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("verticalAlignment");
    QTest::addColumn<QString>("family");

    QTest::newRow("bold italic 14pt") << QByteArray("{\\rtf1\\b\\i\\fs28 x}") << true << true << 14.0 << QColor()
                                      << int(QTextCharFormat::AlignNormal) << QString();
    QTest::newRow("colour from table")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x}") << false << false << 12.0 << QColor(255, 0, 0)
        << int(QTextCharFormat::AlignNormal) << QString();
    QTest::newRow("superscript") << QByteArray("{\\rtf1 a\\super x}") << false << false << 12.0 << QColor()
                                 << int(QTextCharFormat::AlignSuperScript) << QString();
    QTest::newRow("font of the document")
        << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss Arial;}}\\f1 x}")
        << false << false << 12.0 << QColor() << int(QTextCharFormat::AlignNormal) << QStringLiteral("Arial");
    QTest::newRow("plain resets") << QByteArray("{\\rtf1\\b\\fs40 a\\plain x}") << false << false << 12.0 << QColor()
                                  << int(QTextCharFormat::AlignNormal) << QString();
}

void ViewTest::characterFormats() {
    QFETCH(QByteArray, rtf);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(double, points);
    QFETCH(QColor, color);
    QFETCH(int, verticalAlignment);
    QFETCH(QString, family);
    auto document = Build(rtf);
    const QTextCharFormat format = FormatOf(*document, QStringLiteral("x"));
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontPointSize() / velmora::kLayoutScale, points);
    if (color.isValid()) QCOMPARE(format.foreground().color(), color);
    QCOMPARE(int(format.verticalAlignment()), verticalAlignment);
    if (!family.isEmpty()) QCOMPARE(format.fontFamilies().toStringList().value(0), family);
}

void ViewTest::paragraphFormats() {
    auto document = Build("{\\rtf1 \\qc\\li720\\fi-360\\sb240\\sa120 centred\\par\\pard\\qj\\sl360\\slmult1 half\\par"
                          "\\pard\\sl-300 exact\\par\\pard\\tqr\\tldot\\tx9000 tab\\tab x\\par}");
    const QTextBlockFormat centred = BlockOf(*document, QStringLiteral("centred"));
    QCOMPARE(centred.alignment(), Qt::AlignHCenter);
    QCOMPARE(centred.leftMargin() / velmora::kLayoutScale, 48.0);
    QCOMPARE(centred.textIndent() / velmora::kLayoutScale, -24.0);
    QCOMPARE(centred.topMargin() / velmora::kLayoutScale, 16.0);
    QCOMPARE(centred.bottomMargin() / velmora::kLayoutScale, 8.0);
    const QTextBlockFormat half = BlockOf(*document, QStringLiteral("half"));
    QCOMPARE(half.alignment(), Qt::AlignJustify);
    QCOMPARE(half.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(half.lineHeight(), 150.0);
    const QTextBlockFormat exact = BlockOf(*document, QStringLiteral("exact"));
    QCOMPARE(exact.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(exact.lineHeight() / velmora::kLayoutScale, 20.0);
    const QList<QTextOption::Tab> tabs = BlockOf(*document, QStringLiteral("tab")).tabPositions();
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs.first().type, QTextOption::RightTab);
    QCOMPARE(tabs.first().position / velmora::kLayoutScale, 600.0);
    // Four paragraphs, and before the first, whose space before Qt would leave
    // out, a block of no height that carries the page.
    QCOMPARE(document->blockCount(), 5);
    const QTextBlockFormat spacer = document->begin().blockFormat();
    QVERIFY(document->begin().text().isEmpty());
    QCOMPARE(spacer.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(spacer.lineHeight(), 0.0);
    QVERIFY(spacer.hasProperty(velmora::kSectionPaperWidth));
    QVERIFY(!centred.hasProperty(velmora::kSectionPaperWidth));
}

// A style's first-line indent holds where the paragraph writes no indents of
// its own; one that writes them (as Word does, leaving out \fi0) has none.
void ViewTest::styleFirstLineIndent() {
    auto document = Build("{\\rtf1{\\stylesheet{\\s1\\fi851\\li720 List;}}\\pard\\s1\\li0\\ri0 written\\par"
                          "\\pard\\s1 styled\\par\\pard\\s1\\li0\\fi-360 own\\par}");
    QCOMPARE(BlockOf(*document, QStringLiteral("written")).textIndent(), 0.0);
    QCOMPARE(BlockOf(*document, QStringLiteral("styled")).textIndent() / velmora::kLayoutScale, 851 / 15.0);
    QCOMPARE(BlockOf(*document, QStringLiteral("own")).textIndent() / velmora::kLayoutScale, -24.0);
}

void ViewTest::pictures() {
    const QByteArray png =
        "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
        "0000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082";
    auto document = Build("{\\rtf1{\\pict\\pngblip\\picwgoal960\\pichgoal480 " + png +
                          "}{\\pict\\pngblip\\picwgoal300\\pichgoal150 89504e47zz}{\\pict\\wmetafile8 0100}x\\par}");
    QList<QTextImageFormat> images;
    for (QTextBlock::iterator it = document->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) images.append(it.fragment().charFormat().toImageFormat());
    // The PNG and a frame in place of the corrupt one; the metafile without a size takes no room.
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0].width() / velmora::kLayoutScale, 64.0);
    QCOMPARE(images[0].height() / velmora::kLayoutScale, 32.0);
    const QImage shown = document->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(shown.size(), QSize(1, 1));
    QCOMPARE(images[1].width() / velmora::kLayoutScale, 20.0);
}

void ViewTest::hyperlinks() {
    auto document = Build("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt here}} now\\par}");
    QCOMPARE(document->toPlainText(), QStringLiteral("see here now"));
    QCOMPARE(FormatOf(*document, QStringLiteral("here")).anchorHref(), QStringLiteral("https://example.org/"));
    QVERIFY(!FormatOf(*document, QStringLiteral("now")).isAnchor());
}

void ViewTest::loadsRtfReadOnly() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.rtf"));
    WriteFile(path, "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}");
    velmora::PageView edit;
    velmora::DocumentView view(&edit);
    QPointer<QTextDocument> before = edit.document();
    view.LoadRichTextFile(path.toStdString());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Привет"));
    QVERIFY(edit.isReadOnly());
    QVERIFY(before.isNull());  // the previous document is not leaked
    // A second load replaces the whole content, and frees the document it replaces.
    QPointer<QTextDocument> first = edit.document();
    WriteFile(path, "{\\rtf1 second}");
    view.LoadRichTextFile(path.toStdString());
    QCOMPARE(edit.toPlainText(), QStringLiteral("second"));
    QVERIFY(first.isNull());
}

void ViewTest::showsOtherBytesAsPlainText() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.rtf"));
    WriteFile(path, "\xcf\xf0\xe8\xe2\xe5\xf2 {\\b not rtf}");
    velmora::PageView edit;
    velmora::DocumentView view(&edit);
    view.LoadRichTextFile(path.toStdString());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Привет {\\b not rtf}"));
    QVERIFY(edit.isReadOnly());
}

void ViewTest::reportsAFileThatCannotBeOpened_data() {
    // A missing file says so; for a folder or a pipe the system was not asked, so no
    // reason (not whatever errno an earlier call left) goes with the message.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing, non-ASCII name") << QStringLiteral("нет.rtf") << true;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
#ifndef _WIN32
    QTest::newRow("a pipe nobody writes to") << QStringLiteral("pipe") << false;  // must not wait for a writer
#endif
}

void ViewTest::reportsAFileThatCannotBeOpened() {
    QFETCH(QString, name);
    QFETCH(bool, missing);
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
#ifndef _WIN32
    QCOMPARE(::mkfifo(folder.filePath(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);
#endif
    const std::string path = folder.filePath(name).toStdString();
    velmora::PageView edit;
    velmora::DocumentView view(&edit);
    try {
        view.LoadRichTextFile(std::filesystem::u8path(path));
        QFAIL("no error");
    } catch (const velmora::LibraryError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Cannot open file ") + QString::fromStdString(path));
        QCOMPARE(error.Reason() == std::errc::no_such_file_or_directory, missing);
        QCOMPARE(bool(error.Reason()), missing);
    }
}

void ViewTest::clearEmptiesTheView() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.rtf"));
    WriteFile(path, "{\\rtf1 text}");
    velmora::PageView edit;
    velmora::DocumentView view(&edit);
    view.LoadRichTextFile(path.toStdString());
    view.Clear();
    QVERIFY(edit.document()->isEmpty());
    QVERIFY(edit.isReadOnly());
}

void ViewTest::prebuiltDocumentIsShownOnceAndFew() {
    const auto stored = [](int position) { return *velmora::StoredDocumentAt(position); };
    velmora::PageView edit;
    velmora::DocumentView view(&edit);
    view.Prebuild(stored(6));
    QVERIFY(view.IsPrebuilt(stored(6)));
    QVERIFY(!view.IsPrebuilt(stored(5)));

    // Showing it takes the built one: the same text as building it afresh.
    view.LoadWrittenRichText(stored(6), "r.rtf");
    QVERIFY(!view.IsPrebuilt(stored(6)));
    const QString shown = edit.toPlainText();
    velmora::PageView fresh;
    velmora::DocumentView freshView(&fresh);
    freshView.LoadWrittenRichText(stored(6), "r.rtf");
    QCOMPARE(shown, fresh.toPlainText());
    QVERIFY(edit.pagedDocument().pages().size() == fresh.pagedDocument().pages().size());
    // Shown once: the next time it is read again, into a document of its own.
    QPointer<QTextDocument> first = edit.document();
    view.LoadWrittenRichText(stored(7), "r.rtf");
    view.LoadWrittenRichText(stored(6), "r.rtf");
    QVERIFY(first.isNull());
    QCOMPARE(edit.toPlainText(), shown);

    // A few at most, and only those still wanted.
    for (int position : {1, 2, 3}) view.Prebuild(stored(position));
    QVERIFY(!view.IsPrebuilt(stored(1)));
    QVERIFY(view.IsPrebuilt(stored(2)) && view.IsPrebuilt(stored(3)));
    view.KeepPrebuilt({stored(3)});
    QVERIFY(!view.IsPrebuilt(stored(2)) && view.IsPrebuilt(stored(3)));
}

QTEST_MAIN(ViewTest)
#include "view_test.moc"
