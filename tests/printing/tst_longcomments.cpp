// Long comments in print: the assessment report prints every character of a
// comment, breaking a word too long for its cell (a path, an address) where
// the cell ends, however many pages it takes; the summary section keeps its
// fixed look, its texts wrapped and measured exactly as the painter wraps
// and measures text in a box, a word too long for its cell cut off at the
// cell's edge.
#include "AssessmentReport.h"
#include "CellTable.h"
#include "PageFrame.h"
#include "RecordingPageSink.h"
#include "ReportFixtures.h"
#include "ReportInfo.h"
#include "ReportSections.h"
#include "ScorecardDocument.h"
#include "ScorecardRecord.h"
#include "TestScorecards.h"

#include "Catalogue.h"

#include <QFontMetricsF>
#include <QTest>

#include <climits>

namespace {

const QString ServerPath = QStringLiteral(
    "\\\\fileserver\\share\\Riverbend_2010_Water_Balance_Final_Audit_Report_Version3_Signed.xlsx");

// Letters and digits without a break point between them.
QString oneWord(qsizetype length, quint32 seed = 1)
{
    QString text;
    text.reserve(length);
    quint32 state = seed;
    for (qsizetype i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        text += QLatin1Char("0123456789abcdefWM"[(state >> 24) % 18]);
    }
    return text;
}

QString words(qsizetype length)
{
    const QString sentences = QStringLiteral(
        "The bulk meters of the northern supply zone were not read for most of the year; the "
        "figures for that zone are estimates. ");
    QString text;
    while (text.size() < length)
        text += sentences;
    text.truncate(length);
    return text;
}

QString withoutBlanks(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (!c.isSpace())
            out += c;
    }
    return out;
}

// The texts drawn in the column headed `header`, page after page, in the
// order drawn: those clipped to a text box that starts where the header's
// does, below the header.
QList<RecordedText> columnTexts(const QList<RecordedPage> &pages, const QString &header)
{
    QList<RecordedText> texts;
    for (const RecordedPage &page : pages) {
        const RecordedText *heading = page.findText(header);
        if (!heading)
            continue;
        for (const RecordedText &t : page.texts) {
            if (t.clipped && &t != heading && t.clip.left() == heading->clip.left() &&
                t.baseline.y() > heading->baseline.y())
                texts.append(t);
        }
    }
    return texts;
}

// Where a drawn text runs outside the box it is clipped to, or an empty text.
// Its width is the one it was laid out with (the advance of a line's last
// character may be kerned against the first of the next line).
QString outsideItsBox(const RecordedText &t)
{
    const QFontMetricsF metrics(t.font);
    const double left = t.baseline.x();
    const double right = left + t.width;
    const double top = t.baseline.y() - metrics.ascent();
    const double bottom = t.baseline.y() + metrics.descent();
    const QRectF &box = t.clip;
    if (left >= box.left() - 0.5 && right <= box.right() + 0.5 && top >= box.top() - 0.5 &&
        bottom <= box.bottom() + 0.5)
        return QString();
    return QStringLiteral("\"%1\" spans x %2 to %3, y %4 to %5 in the box x %6 to %7, y %8 to %9")
        .arg(t.text.left(40))
        .arg(left)
        .arg(right)
        .arg(top)
        .arg(bottom)
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
}

struct DrawnText
{
    QString text;
    QPointF baseline;
    bool bold;
    QColor colour;
    QRectF clip;

    bool operator==(const DrawnText &other) const
    {
        return text == other.text && baseline == other.baseline && bold == other.bold &&
               colour == other.colour && clip == other.clip;
    }
};

char *toString(const DrawnText &t)
{
    return qstrdup(qPrintable(QStringLiteral("\"%1\" at (%2, %3)%4 in (%5, %6, %7 x %8)")
                                  .arg(t.text)
                                  .arg(t.baseline.x())
                                  .arg(t.baseline.y())
                                  .arg(t.bold ? QStringLiteral(" bold") : QString())
                                  .arg(t.clip.x())
                                  .arg(t.clip.y())
                                  .arg(t.clip.width())
                                  .arg(t.clip.height())));
}

QList<DrawnText> drawnTexts(const QList<RecordedText> &texts)
{
    QList<DrawnText> out;
    for (const RecordedText &t : texts) {
        if (t.clipped)
            out.append({t.text, t.baseline, t.font.bold(), t.colour, t.clip});
    }
    return out;
}

} // namespace

class TestLongComments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void assessmentPrintsEveryCharacter_data();
    void assessmentPrintsEveryCharacter();
    void summaryDrawsAsThePainter_data();
    void summaryDrawsAsThePainter();
    void summaryCutsALongWordAtTheCellEdge();
};

void TestLongComments::assessmentPrintsEveryCharacter_data()
{
    QTest::addColumn<QStringList>("comments"); // of items 1, 2, ...

    QTest::newRow("a path on a file server") << QStringList{ServerPath};
    QTest::newRow("a long word among words")
        << QStringList{words(300) + oneWord(700) + QLatin1Char(' ') + words(300)};
    QTest::newRow("32,767 characters without a blank in three items") << QStringList{
        oneWord(32767, 1), ServerPath, oneWord(32767, 2), QString(), oneWord(32767, 3)};
    QTest::newRow("a path in every item") << QStringList(25, ServerPath);
    // The lines that fit on a page are all blank; the words after them still
    // have to reach the paper.
    QTest::newRow("more blank lines than a page holds, then words")
        << QStringList{QString(), QString(), QString(200, QLatin1Char('\n')) + words(300)};
}

// Every character of every comment is drawn, in order, inside the comment
// cell's text box (where it is not cut off), on as many pages as it takes.
void TestLongComments::assessmentPrintsEveryCharacter()
{
    QFETCH(QStringList, comments);

    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    for (int item = 1; item <= 25; ++item)
        document.editSummaryCell(4, item, comments.value(item - 1));
    document.prepareForPrinting();
    const ScorecardRecord record =
        ScorecardRecord::fromDocument(QStringLiteral("long.sc"), document);

    RecordingPageSink sink(600, 600);
    const int pages = PrintAssessmentReport(sink, record, sampleReportInfo());
    sink.finish();
    QCOMPARE(sink.pages().size(), pages);

    const QList<RecordedText> drawn = columnTexts(sink.pages(), QStringLiteral("Comments"));
    QString printed;
    for (const RecordedText &t : drawn) {
        const QString outside = outsideItsBox(t);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        printed += t.text;
    }
    const QString expected = comments.join(QString());
    if (withoutBlanks(expected) == expected)
        QCOMPARE(printed, expected);
    else
        QCOMPARE(withoutBlanks(printed), withoutBlanks(expected));
}

void TestLongComments::summaryDrawsAsThePainter_data()
{
    QTest::addColumn<QString>("comment");

    QTest::newRow("short") << QStringLiteral("Leak repairs within 48 h");
    QTest::newRow("a paragraph") << words(700);
    QTest::newRow("line ends and tabs")
        << QStringLiteral("Meters:\n\tzone 1 read\r\n\tzone 2 not read\n\nsee the annex");
    QTest::newRow("longer than a piece of the layout") << words(2900);
    QTest::newRow("a long word among words") << words(200) + oneWord(400) + words(200);
    QTest::newRow("one word of 32,767 characters") << oneWord(32767);
}

// The summary section draws each cell's text as the painter draws
// word-wrapped text in the cell's text box, and a row that needs more than one
// line is as tall as the painter measures the comment, plus the extra height.
void TestLongComments::summaryDrawsAsThePainter()
{
    QFETCH(QString, comment);

    const CellTable grid = summaryTable(1, comment);
    RecordingPageSink sink(600, 600);
    QCOMPARE(PrintSummarySection(sink, QStringLiteral("A4Landscape"), grid, sampleReportInfo()), 1);
    sink.finish();
    const RecordedPage &page = sink.pages().first();

    // The cells as drawn, row by row: the table's outlines follow the frame's.
    QList<QRect> cells;
    for (const RecordedRect &outline : page.outlines) {
        const QRect border = outline.rect.toRect();
        if (border.top() >= 1560)
            cells.append(QRect(border.x(), border.y(), border.width() + 1, border.height() + 1));
    }
    QCOMPARE(cells.size(), 15);

    // The same texts drawn by the painter in the same text boxes.
    RecordingPageSink reference(600, 600);
    QPainter &painter = reference.painter();
    const Qt::Alignment alignments[5] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter,
                                         Qt::AlignHCenter, Qt::AlignLeft};
    QList<QColor> colours;
    for (const RecordedText &t : page.texts) {
        if (t.clipped)
            colours.append(t.colour);
    }
    for (int r = 0; r < 3; ++r) {
        painter.setFont(reportFont(8, r == 0));
        if (r == 1) {
            const int measured =
                painter.fontMetrics()
                    .boundingRect(QRect(0, 0, 2754 - 60, INT_MAX / 2),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, comment)
                    .height();
            const bool oneLine = painter.fontMetrics().horizontalAdvance(comment) <= 2754 - 60;
            QCOMPARE(cells[5].height(), oneLine ? 94 : std::max(94, measured) + 30);
        }
        for (int c = 0; c < 5; ++c) {
            const QRect textBox = cells[5 * r + c].adjusted(30, 12, -30, 0);
            painter.setClipRect(textBox);
            painter.setPen(Qt::black);
            painter.drawText(textBox, int(alignments[c] | Qt::AlignTop | Qt::TextWordWrap),
                             grid.cell(c, r));
            painter.setClipping(false);
        }
    }
    reference.finish();

    QList<DrawnText> expected = drawnTexts(reference.pages().first().texts);
    // Colours as the section chose them (the points scale's white text aside,
    // all black here).
    QCOMPARE(colours.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        expected[i].colour = colours[i];
    QCOMPARE(drawnTexts(page.texts), expected);
}

// The summary section's fixed look of a word too long for its cell: one line, in a row of
// the standard height plus the extra height, cut off at the cell's right
// edge, even for a word of 32,767 characters.
void TestLongComments::summaryCutsALongWordAtTheCellEdge()
{
    const QString word = oneWord(32767);
    RecordingPageSink sink(600, 600);
    QCOMPARE(PrintSummarySection(sink, QStringLiteral("A4Landscape"), summaryTable(2, word),
                                 sampleReportInfo()),
             1);
    sink.finish();
    const RecordedPage &page = sink.pages().first();
    // Rows 1 and 2 start at 1654 and 1778, 124 dots high.
    for (const int top : {1654, 1778}) {
        const QRectF textBox(3960 + 30, top + 12, 2754 - 60, 124 - 12);
        QString drawn;
        double width = 0;
        QList<double> baselines;
        for (const RecordedText &t : page.texts) {
            if (t.clipped && t.clip == textBox) {
                drawn += t.text;
                width += t.width;
                baselines.append(t.baseline.y());
            }
        }
        QCOMPARE(drawn, word);
        QVERIFY(width > 100 * textBox.width());
        QCOMPARE(baselines, QList<double>(baselines.size(), baselines.first()));
    }
}

QTEST_MAIN(TestLongComments)
#include "tst_longcomments.moc"
