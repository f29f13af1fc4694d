// What the builder makes of small RTF snippets, as a readable outline of the
// built document: one line per block in document order (table cells
// included), with the layout that matters written after it when it differs
// from Qt's defaults. (Qt keeps a block before and after each table; empty,
// they take no room.)
#include "rich_text_builder.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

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
        << QStringList{"'a' [section 12240x15840 1800,1800,1440,1440]", "''", "TABLE 1x1", "'b'", "/TABLE", "''"};
    QTest::newRow("a section that begins with a table has its page on the first cell")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\pgwsxn16838\\trowd\\cellx3000\\pard\\intbl b\\cell\\row\\pard\\par}")
        << QStringList{"'a' [section 12240x15840 1800,1800,1440,1440]", "'' [section break]", "''", "TABLE 1x1",
                       "'b' [section 16838x15840 1800,1800,1440,1440]", "/TABLE", "''"};
    QTest::newRow("a break after a table stays out of it")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\pard\\intbl a\\cell\\row\\pard\\sect\\sectd b\\par"
                      "\\trowd\\cellx3000\\pard\\intbl c\\cell\\row\\pard\\par}")
        << QStringList{"''", "TABLE 1x1", "'a' [section 12240x15840 1800,1800,1440,1440]", "/TABLE",
                       "'' [section break]", "'b' [section 12240x15840 1800,1800,1440,1440]", "''", "TABLE 1x1", "'c'",
                       "/TABLE", "''"};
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

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
