// What the builder makes of small RTF snippets, as a readable outline of the
// built document: one line per block in document order (table cells
// included), with the layout that matters written after it when it differs
// from Qt's defaults. (Qt keeps a block before and after each table; empty,
// they take no room, so what follows a table starts a block of its own.)
#include "paged_document.h"
#include "rich_text_builder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <memory>

namespace {

QString Describe(const QTextBlock& block) {
    QString line = QLatin1Char('\'') + block.text() + QLatin1Char('\'');
    QStringList notes;
    switch (velmora::BreakKindOf(block)) {
    case velmora::BreakKind::None: break;
    case velmora::BreakKind::Page: notes << QStringLiteral("page break"); break;
    case velmora::BreakKind::Section: notes << QStringLiteral("section break"); break;
    }
    if (const auto section = velmora::SectionFormatOf(block)) {
        notes << QStringLiteral("section %1x%2 %3,%4,%5,%6%7")
                     .arg(section->paperWidth)
                     .arg(section->paperHeight)
                     .arg(section->marginLeft)
                     .arg(section->marginRight)
                     .arg(section->marginTop)
                     .arg(section->marginBottom)
                     .arg(section->landscape ? QStringLiteral(" landscape") : QString());
    }
    if (block.blockFormat().boolProperty(velmora::kSectionContinuous)) notes << QStringLiteral("continuous");
    if (!notes.isEmpty()) line += QStringLiteral(" [") + notes.join(QStringLiteral("; ")) + QLatin1Char(']');
    return line;
}

void Describe(QTextFrame* frame, QStringList& out) {
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                out << QStringLiteral("TABLE %1x%2").arg(table->rows()).arg(table->columns());
                Describe(child, out);
                out << QStringLiteral("/TABLE");
            } else {
                Describe(child, out);
            }
        } else {
            out << Describe(it.currentBlock());
        }
    }
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void outline_data();
    void outline();
    void emptyParagraphBetweenTablesTakesALine();
    void measures_data();
    void measures();
    void placesTextOnItsPage_data();
    void placesTextOnItsPage();
    void sectionOnOtherPaperKeepsItsFirstParagraph_data();
    void sectionOnOtherPaperKeepsItsFirstParagraph();
    void sectionsStartWhereTheySay_data();
    void sectionsStartWhereTheySay();
    void overWideTableWidensOnlyItsPages();
    void firstParagraphKeepsItsSpaceBefore();
};

void LayoutTest::outline_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("sections carry their page")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134 a\\par"
                      "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 b\\par}")
        << QStringList{"'a' [section 11906x16838 1701,850,1134,1134]", "'' [section break]",
                       "'b' [section 16838x11906 1701,850,1134,1134 landscape]"};
    QTest::newRow("breaks of every kind show, once each")
        << QByteArray("{\\rtf1 a\\par\\page b\\par\\pard\\pagebb c\\par\\page\\pard\\pagebb d\\par\\page\\sect e\\par}")
        << QStringList{"'a' [section 12240x15840 1800,1800,1440,1440]", "'' [page break]", "'b'", "'' [page break]",
                       "'c'", "'' [page break]", "'d'", "'' [section break]",
                       "'e' [section 12240x15840 1800,1800,1440,1440]"};
    QTest::newRow("a page-starting paragraph opening the document or a cell adds no break")
        << QByteArray("{\\rtf1\\pagebb a\\par\\trowd\\cellx3000\\pard\\intbl\\pagebb b\\cell\\row\\pard\\par}")
        << QStringList{"'a' [section 12240x15840 1800,1800,1440,1440]", "''", "TABLE 1x1", "'b'", "/TABLE", "''", "''"};
    QTest::newRow("a section that begins with a table has its page on the first cell")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\pgwsxn16838\\trowd\\cellx3000\\pard\\intbl b\\cell\\row\\pard\\par}")
        << QStringList{"'a' [section 12240x15840 1800,1800,1440,1440]", "'' [section break]", "''", "TABLE 1x1",
                       "'b' [section 16838x15840 1800,1800,1440,1440]", "/TABLE", "''", "''"};
    QTest::newRow("a break after a table stays out of it")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\pard\\intbl a\\cell\\row\\pard\\sect\\sectd b\\par"
                      "\\trowd\\cellx3000\\pard\\intbl c\\cell\\row\\pard\\par}")
        << QStringList{"''", "TABLE 1x1", "'a' [section 12240x15840 1800,1800,1440,1440]", "/TABLE", "''",
                       "'' [section break]", "'b' [section 12240x15840 1800,1800,1440,1440]", "''", "TABLE 1x1", "'c'",
                       "/TABLE", "''", "''"};
    QTest::newRow("an empty document has its page")
        << QByteArray("{\\rtf1\\paperw11906\\paperh16838}")
        << QStringList{"'' [section 11906x16838 1800,1800,1440,1440]"};
}

void LayoutTest::outline() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, blocks);
    std::unique_ptr<QTextDocument> document(
        velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr));
    QStringList outline;
    Describe(document->rootFrame(), outline);
    QCOMPARE(outline.join(QLatin1Char('\n')), blocks.join(QLatin1Char('\n')));
}

void LayoutTest::emptyParagraphBetweenTablesTakesALine() {
    const QByteArray rtf = "{\\rtf1\\trowd\\cellx3000\\pard\\intbl a\\cell\\row\\pard\\par"
                           "\\trowd\\cellx3000\\pard\\intbl b\\cell\\row\\pard\\par}";
    std::unique_ptr<QTextDocument> document(
        velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr));
    document->setTextWidth(600);
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) tables.append(table);
    QCOMPARE(tables.size(), 2);
    const QRectF first = document->documentLayout()->frameBoundingRect(tables[0]);
    const QRectF second = document->documentLayout()->frameBoundingRect(tables[1]);
    const qreal line = QFontMetricsF(document->defaultFont()).height();
    QVERIFY2(second.top() - first.bottom() >= 0.9 * line,
             qPrintable(QStringLiteral("gap %1, a line %2").arg(second.top() - first.bottom()).arg(line)));
}

// Distances in the laid-out document, in pixels at 100 % (15 twips): the width a cell
// leaves its text, a one-row table's height, the space between two paragraphs.
void LayoutTest::measures_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("lines");  // added to the expected distance: lines of the default font
    QTest::addColumn<double>("tolerance");

    // 1608 twips are 107.2 px; the gap of 108 twips (7.2 px) is taken left and right only.
    QTest::newRow("cell text: the gap left and right, borders not taken")
        << QByteArray("{\\rtf1\\trowd\\trgaph108\\clbrdrl\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx1608"
                      "\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("cell width") << 92.8 << 0.0 << 0.5;
    // The mark's size goes into the cell's first block without losing the cell's format.
    QTest::newRow("cell text: an empty 11 pt cell keeps its padding")
        << QByteArray("{\\rtf1\\trowd\\trgaph108\\clbrdrl\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx1608"
                      "\\cellx3000\\pard\\intbl\\fs22\\cell\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("cell width") << 92.8 << 0.0 << 0.5;
    QTest::newRow("cell text: the cell's own padding")
        << QByteArray("{\\rtf1\\trowd\\trgaph108\\clpadt0\\clpadft3\\clpadr30\\clpadfr3\\cellx1608"
                      "\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("cell width") << 105.2 << 0.0 << 0.5;
    QTest::newRow("cell text: the row's padding")
        << QByteArray("{\\rtf1\\trowd\\trgaph108\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3\\cellx1608"
                      "\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("cell width") << 107.2 << 0.0 << 0.5;
    QTest::newRow("row: the gap adds nothing above and below")
        << QByteArray("{\\rtf1\\trowd\\trgaph108\\cellx1608\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("table height") << 0.0 << 1.0 << 1.0;
    QTest::newRow("row: at least its height")
        << QByteArray("{\\rtf1\\trowd\\trrh600\\cellx1608\\cellx3000\\pard\\intbl x\\cell\\cell\\row\\pard\\par}")
        << QStringLiteral("table height") << 40.0 << 0.0 << 1.5;
    QTest::newRow("row: exactly its height")
        << QByteArray("{\\rtf1\\trowd\\trrh-600\\cellx1608\\pard\\intbl x\\cell\\row\\pard\\par}")
        << QStringLiteral("table height") << 40.0 << 0.0 << 1.5;
    QTest::newRow("row: content taller than the height")
        << QByteArray("{\\rtf1\\trowd\\trrh150\\cellx1608\\pard\\intbl x\\par y\\cell\\row\\pard\\par}")
        << QStringLiteral("table height") << 0.0 << 2.0 << 1.0;
    QTest::newRow("row: the height counts the tallest cell's lines")
        << QByteArray("{\\rtf1\\trowd\\trrh900\\cellx1608\\cellx3000\\pard\\intbl x\\par y\\cell z\\cell\\row\\pard\\par}")
        << QStringLiteral("table height") << 60.0 << 0.0 << 1.5;
    // 240 twips after A and 240 before B: 32 px between them, not 16.
    QTest::newRow("spacing: after and before add up")
        << QByteArray("{\\rtf1\\sa240 A\\par\\pard\\sb240 B\\par}") << QStringLiteral("gap A B") << 32.0 << 0.0 << 0.5;
    // An empty paragraph is a line of its mark's font: 8 pt here, two thirds of a 12 pt line.
    QTest::newRow("spacing: an empty paragraph at its mark's size")
        << QByteArray("{\\rtf1\\fs16 A\\par\\par B\\par}") << QStringLiteral("gap A B") << 0.0 << 2.0 / 3 << 1.0;
    QTest::newRow("spacing: an empty paragraph after a larger heading at its own size")
        << QByteArray("{\\rtf1\\fs48 A\\par\\pard\\plain\\par B\\par}") << QStringLiteral("gap A B") << 0.0 << 1.0 << 1.0;
    QTest::newRow("spacing: in a cell too")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\pard\\intbl\\sa120 A\\par\\pard\\intbl\\sb120 B\\cell\\row\\pard\\par}")
        << QStringLiteral("gap A B") << 16.0 << 0.0 << 0.5;
}

void LayoutTest::measures() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, measure);
    QFETCH(double, expected);
    QFETCH(double, lines);
    QFETCH(double, tolerance);
    if (lines != 0) {
        const QByteArray plain = "{\\rtf1 x\\par}";
        std::unique_ptr<QTextDocument> reference(
            velmora::BuildRichTextDocument(std::string_view(plain.constData(), plain.size()), nullptr));
        reference->setTextWidth(2000 * velmora::kLayoutScale);
        (void)reference->size();  // lays it out
        expected += lines * reference->firstBlock().layout()->boundingRect().height() / velmora::kLayoutScale;
    }
    std::unique_ptr<QTextDocument> document(
        velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr));
    document->setTextWidth(2000 * velmora::kLayoutScale);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (!table) table = qobject_cast<QTextTable*>(frame);
    double actual = -1;
    if (measure == QStringLiteral("cell width")) {
        actual = table->cellAt(0, 0).firstCursorPosition().block().layout()->lineAt(0).width();
    } else if (measure == QStringLiteral("table height")) {
        actual = layout->frameBoundingRect(table).height();
    } else {
        const QTextBlock a = document->find(QStringLiteral("A")).block();
        const QTextBlock b = document->find(QStringLiteral("B")).block();
        actual = b.layout()->position().y() - (a.layout()->position().y() + a.layout()->boundingRect().height());
    }
    actual /= velmora::kLayoutScale;
    QVERIFY2(std::abs(actual - expected) <= tolerance,
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(measure).arg(actual).arg(expected)));
}

namespace {

std::unique_ptr<QTextDocument> Build(const QByteArray& rtf) {
    return std::unique_ptr<QTextDocument>(
        velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr));
}

// Where the first character of `text` stands: its page and its place there.
std::pair<int, QRectF> Locate(const velmora::PagedDocument& paged, const QString& text) {
    const int at = paged.plainText().indexOf(text);
    return at < 0 ? std::pair<int, QRectF>{-1, {}} : paged.locate(at);
}

// A small page of about six lines of text: 3000 twips high, margins 500.
const QByteArray kSmallPage = "\\paperw6000\\paperh3000\\margl500\\margr500\\margt500\\margb500 ";

QByteArray Lines(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += "line " + QByteArray::number(i) + "\\par ";
    return out;
}

}  // namespace

// Where text lands on the pages: x from the paper's left edge in pixels at 100 %.
void LayoutTest::placesTextOnItsPage_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("x");  // negative: not checked

    // Text width 9355 twips, the table 9000: a centred one starts 177.5 twips
    // in from the left margin of 1701 (LibreOffice prints «c1» at 94.0 pt).
    const QByteArray a4 = "{\\rtf1\\paperw11906\\paperh16838\\margl1701\\margr850 x\\par";
    const QByteArray row = "\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl c1\\cell c2\\cell c3\\cell\\row\\pard\\par}";
    QTest::newRow("centred table: within the margins") << a4 + "\\trowd\\trqc" + row << "c1" << 0 << 94.0 * 96 / 72;
    QTest::newRow("right-aligned table: at the right margin")
        << a4 + "\\trowd\\trqr" + row << "c1" << 0 << (1701 + 355) / 15.0;
    QTest::newRow("left table: at the left margin") << a4 + "\\trowd" + row << "c1" << 0 << 1701 / 15.0;
    QTest::newRow("centred table in a cell: within the cell")
        << QByteArray("{\\rtf1\\margl1500\\trowd\\cellx6000\\pard\\intbl\\itap2 in\\nestcell{\\*\\nesttableprops\\trowd\\trqc"
                      "\\cellx3000\\nestrow}\\pard\\intbl\\cell\\row\\pard\\par}")
        << "in" << 0 << (1500 + 1500) / 15.0;
    // The text after a list number starts at the hanging indent (720 twips in).
    QTest::newRow("hanging indent: the tab after the number")
        << QByteArray("{\\rtf1\\margl1440 \\li720\\fi-360 1.\\tab text\\par}") << "text" << 0 << (1440 + 720) / 15.0;
    QTest::newRow("hanging indent: an explicit stop before it wins")
        << QByteArray("{\\rtf1\\margl1440 \\li1440\\fi-1080\\tx720 1.\\tab text\\par}") << "text" << 0 << (1440 + 720) / 15.0;
    // A row kept whole goes to the next page when its second line does not fit.
    QTest::newRow("kept row: on the next page, first line")
        << "{\\rtf1" + kSmallPage + Lines(6) + "\\trowd\\trkeep\\cellx3000\\pard\\intbl first\\line second\\cell\\row\\pard\\par}"
        << "first" << 1 << -1.0;
    QTest::newRow("kept row: on the next page, second line")
        << "{\\rtf1" + kSmallPage + Lines(6) + "\\trowd\\trkeep\\cellx3000\\pard\\intbl first\\line second\\cell\\row\\pard\\par}"
        << "second" << 1 << -1.0;
    QTest::newRow("row not kept: split")
        << "{\\rtf1" + kSmallPage + Lines(6) + "\\trowd\\cellx3000\\pard\\intbl first\\line second\\cell\\row\\pard\\par}"
        << "first" << 0 << -1.0;
    QTest::newRow("row not kept: split, second line")
        << "{\\rtf1" + kSmallPage + Lines(6) + "\\trowd\\cellx3000\\pard\\intbl first\\line second\\cell\\row\\pard\\par}"
        << "second" << 1 << -1.0;
    // Widow control: a paragraph's first line never alone at the foot of a page.
    QTest::newRow("widow control: the paragraph starts the next page")
        << "{\\rtf1" + kSmallPage + Lines(6) + "\\pard\\widctlpar first\\line second\\par}" << "first" << 1 << -1.0;
    QTest::newRow("widow control by the document's default")
        << "{\\rtf1\\widowctrl" + kSmallPage + Lines(6) + "\\pard first\\line second\\par}" << "first" << 1 << -1.0;
    QTest::newRow("no widow control: split")
        << "{\\rtf1\\widowctrl" + kSmallPage + Lines(6) + "\\pard\\nowidctlpar first\\line second\\par}" << "first" << 0
        << -1.0;
    QTest::newRow("kept row after another row: on the next page")
        << "{\\rtf1" + kSmallPage + Lines(5) +
               "\\trowd\\cellx3000\\pard\\intbl one\\cell\\row\\trowd\\trkeep\\cellx3000\\pard\\intbl first\\line second\\cell"
               "\\row\\pard\\par}"
        << "first" << 1 << -1.0;
    QTest::newRow("kept row after another row: the row above stays")
        << "{\\rtf1" + kSmallPage + Lines(5) +
               "\\trowd\\cellx3000\\pard\\intbl one\\cell\\row\\trowd\\trkeep\\cellx3000\\pard\\intbl first\\line second\\cell"
               "\\row\\pard\\par}"
        << "one" << 0 << -1.0;
}

void LayoutTest::placesTextOnItsPage() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(double, x);
    const auto document = Build(rtf);
    velmora::PagedDocument paged(document.get());
    paged.layOut(velmora::PagedDocument::Flow::Pages);
    const auto [at, rect] = Locate(paged, text);
    QCOMPARE(at, page);
    if (x >= 0)
        QVERIFY2(std::abs(rect.left() - x) <= 1.5, qPrintable(QStringLiteral("at %1, expected %2").arg(rect.left()).arg(x)));
}

void LayoutTest::sectionOnOtherPaperKeepsItsFirstParagraph_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("a centred paragraph") << QByteArray("\\pard\\qc Centre\\par");
    QTest::newRow("after an empty paragraph") << QByteArray("\\pard\\par\\pard\\qc Centre\\par");
    QTest::newRow("before a table")
        << QByteArray("\\pard\\qc Centre\\par\\trowd\\cellx3000\\pard\\intbl c\\cell\\row\\pard\\par");
}

void LayoutTest::sectionOnOtherPaperKeepsItsFirstParagraph() {
    QFETCH(QByteArray, start);
    const auto document = Build("{\\rtf1\\paperw11906\\paperh16838 a\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906" +
                                start + "\\pard left\\par}");
    velmora::PagedDocument paged(document.get());
    paged.layOut(velmora::PagedDocument::Flow::Pages);
    QCOMPARE(paged.sectionCount(), 2);
    const QTextDocument* part = paged.sectionDocument(1);
    const QTextBlock centre = part->find(QStringLiteral("Centre")).block();
    QVERIFY(centre.isValid());
    QCOMPARE(centre.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(part->find(QStringLiteral("left")).block().blockFormat().alignment() & Qt::AlignHCenter, 0);
    QCOMPARE(paged.pages().size(), std::size_t(2));
}

void LayoutTest::sectionsStartWhereTheySay_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("pageOfB");
    QTest::newRow("continuous") << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbknone b\\par}") << 1 << 0;
    QTest::newRow("continuous, then a new page")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbknone b\\par\\sect\\sectd c\\par}") << 2 << 0;
    QTest::newRow("new page") << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbkpage b\\par}") << 2 << 1;
    QTest::newRow("by default a new page") << QByteArray("{\\rtf1 a\\par\\sect\\sectd b\\par}") << 2 << 1;
    QTest::newRow("continuous on other paper: a new page")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbknone\\lndscpsxn\\pgwsxn16838\\pghsxn11906 b\\par}") << 2 << 1;
    QTest::newRow("next column in one column: a new page")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbkcol b\\par}") << 2 << 1;
}

void LayoutTest::sectionsStartWhereTheySay() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, pages);
    QFETCH(int, pageOfB);
    const auto document = Build(rtf);
    velmora::PagedDocument paged(document.get());
    paged.layOut(velmora::PagedDocument::Flow::Pages);
    QCOMPARE(static_cast<int>(paged.pages().size()), pages);
    QCOMPARE(Locate(paged, QStringLiteral("b")).first, pageOfB);
}

// A table twice the text's width on the first of three pages: that page is as
// wide as the table, the others keep their paper.
void LayoutTest::overWideTableWidensOnlyItsPages() {
    const auto document = Build("{\\rtf1\\paperw11906\\paperh16838\\trowd\\cellx20000\\pard\\intbl wide\\cell\\row\\pard"
                                " a\\par\\page b\\par\\page c\\par}");
    velmora::PagedDocument paged(document.get());
    paged.layOut(velmora::PagedDocument::Flow::Pages);
    QCOMPARE(paged.pages().size(), std::size_t(3));
    const qreal paper = 11906 / 15.0;
    QVERIFY2(paged.pages()[0].size.width() > paper + 500, qPrintable(QString::number(paged.pages()[0].size.width())));
    QCOMPARE(qRound(paged.pages()[1].size.width()), qRound(paper));
    QCOMPARE(qRound(paged.pages()[2].size.width()), qRound(paper));
}

// 240 twips (16 px) before the document's first paragraph, below the top margin
// of 1440 (96 px), as on paper; Qt on its own leaves it out.
void LayoutTest::firstParagraphKeepsItsSpaceBefore() {
    const auto document = Build("{\\rtf1\\margt1440\\sb240 A\\par}");
    velmora::PagedDocument paged(document.get());
    paged.layOut(velmora::PagedDocument::Flow::Pages);
    const auto [page, rect] = Locate(paged, QStringLiteral("A"));
    QCOMPARE(page, 0);
    QVERIFY2(std::abs(rect.top() - (96 + 16)) <= 1, qPrintable(QString::number(rect.top())));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
