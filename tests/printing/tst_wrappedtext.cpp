// Tests of WrappedText, the line breaking of report text: it measures a text
// as the painter measures word-wrapped text in a box, gives the lines a layout
// of the whole text gives although it lays a long text out in pieces, and,
// where asked, breaks a word too long for the box so that all of it is inside.
#include "PageFrame.h"
#include "RecordingPageSink.h"
#include "WrappedText.h"

#include <QFontMetrics>
#include <QTest>
#include <QTextLayout>

#include <climits>

namespace {

using Breaks = WrappedText::Breaks;

QString words(qsizetype length)
{
    const QString sentences = QStringLiteral(
        "The municipality reports its water balance every month, but the bulk meters of the "
        "northern supply zone were not read for most of the year (estimates: 12.5 %, R 3,400.00; "
        "see \"Annex B\"). ");
    QString text;
    while (text.size() < length)
        text += sentences;
    text.truncate(length);
    return text;
}

// Letters and digits without a break point between them.
QString oneWord(qsizetype length, quint32 seed = 7)
{
    QString text;
    quint32 state = seed;
    for (qsizetype i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        text += QLatin1Char("0123456789abcdefWM"[(state >> 24) % 18]);
    }
    return text;
}

// Where the lines of `text` start when one layout wraps all of it.
QList<qsizetype> wholeLayoutStarts(const QString &text, const QFont &font, QPaintDevice *device,
                                   int width, QTextOption::WrapMode mode)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

QList<qsizetype> lineStarts(const WrappedText &text)
{
    QList<qsizetype> starts;
    for (int i = 0; i < text.lineCount(); ++i)
        starts.append(text.lineStart(i));
    return starts;
}

} // namespace

class TestWrappedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresAsThePainter_data();
    void measuresAsThePainter();
    void piecesGiveTheLinesOfOneLayout_data();
    void piecesGiveTheLinesOfOneLayout();
    void longWordsBrokenInsideTheWidth_data();
    void longWordsBrokenInsideTheWidth();
    void linesFittingAndVisibleText();
    void fitsOnOneLineAsMeasuredOnOneLine_data();
    void fitsOnOneLineAsMeasuredOnOneLine();
};

void TestWrappedText::measuresAsThePainter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bold");

    QTest::newRow("empty") << QString() << 2694 << false;
    QTest::newRow("one word") << QStringLiteral("Comments") << 2694 << true;
    QTest::newRow("one line") << words(60) << 2694 << false;
    QTest::newRow("a paragraph") << words(700) << 2694 << false;
    QTest::newRow("a narrow box") << words(700) << 300 << true;
    QTest::newRow("line ends, CRs and tabs")
        << QStringLiteral("first line\nsecond\tline\r\n\nafter an empty line\n") << 2694 << false;
    QTest::newRow("a word wider than the box") << oneWord(300) << 2694 << false;
    // Longer than the pieces WrappedText lays out at a time.
    QTest::newRow("several pieces") << words(9000) << 2694 << false;
    QTest::newRow("several pieces, narrow") << words(9000) << 700 << false;
    QTest::newRow("a long word among words")
        << words(1500) + oneWord(3000) + words(1500) << 2694 << false;
}

// The height is the one the painter measures for word-wrapped text in a box,
// which is what the rows of the three fixed sections are made of.
void TestWrappedText::measuresAsThePainter()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, bold);

    RecordingPageSink sink(600, 600);
    QPainter &painter = sink.painter();
    painter.setFont(reportFont(8, bold));
    const int expected = painter.fontMetrics()
                             .boundingRect(QRect(0, 0, width, INT_MAX / 2),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                             .height();
    const WrappedText wrapped(text, reportFont(8, bold), painter.device(), width, Breaks::AtWords);
    QCOMPARE(wrapped.height(), expected);

    // The lines follow each other without a gap and hold all of the text.
    qsizetype next = 0;
    for (int i = 0; i < wrapped.lineCount(); ++i) {
        QCOMPARE(wrapped.lineStart(i), next);
        next += wrapped.lineLength(i);
    }
    QCOMPARE(next, text.size());
}

void TestWrappedText::piecesGiveTheLinesOfOneLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("insideWords");

    QTest::newRow("words") << words(20000) << 2694 << false;
    QTest::newRow("words, narrow") << words(20000) << 500 << false;
    QTest::newRow("words, inside long words") << words(20000) << 2694 << true;
    QTest::newRow("one word, inside long words") << oneWord(6000) << 1077 << true;
    QTest::newRow("words and long words, inside long words")
        << words(3000) + oneWord(5000) + QLatin1Char(' ') + words(3000) + oneWord(2100) << 1077
        << true;
}

// A long text is laid out in pieces (so that breaking inside long words stays
// in proportion to the text); the lines are those of one layout of it all.
void TestWrappedText::piecesGiveTheLinesOfOneLayout()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, insideWords);

    RecordingPageSink sink(600, 600);
    const QFont font = reportFont(8);
    const WrappedText wrapped(text, font, sink.painter().device(), width,
                              insideWords ? Breaks::InsideLongWords : Breaks::AtWords);
    QCOMPARE(lineStarts(wrapped),
             wholeLayoutStarts(text, font, sink.painter().device(), width,
                               insideWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                           : QTextOption::WordWrap));
}

void TestWrappedText::longWordsBrokenInsideTheWidth_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("a path") << QStringLiteral(
        "\\\\fileserver\\share\\Riverbend_2010_Water_Balance_Final_Audit_Report_Version3_"
        "Signed.xlsx");
    QTest::newRow("32,767 characters without a break point") << oneWord(32767);
    // A line of it ends in a "1" kerned against the "1" that starts the next.
    QTest::newRow("a line ending in a kerned pair") << oneWord(32767, 2);
    QTest::newRow("words around a long word") << words(400) + oneWord(5000) + words(400);
}

// Breaking inside long words, every line fits the width as drawn, and the
// lines hold every character in order; where a word fits, it is not broken.
void TestWrappedText::longWordsBrokenInsideTheWidth()
{
    QFETCH(QString, text);

    RecordingPageSink sink(600, 600);
    QPainter &painter = sink.painter();
    constexpr int Width = 1032; // the comment column of the assessment report
    const QFont font = reportFont(8);
    const WrappedText wrapped(text, font, painter.device(), Width, Breaks::InsideLongWords);
    QVERIFY(wrapped.lineCount() > 1);
    QString joined;
    for (int i = 0; i < wrapped.lineCount(); ++i)
        joined += text.mid(wrapped.lineStart(i), wrapped.lineLength(i));
    QCOMPARE(joined, text);

    // Drawn in a box as high as the text, from x 0.
    wrapped.draw(painter, QRect(0, 0, Width, wrapped.height()), Qt::AlignLeft, 0,
                 wrapped.lineCount());
    sink.finish();
    QString drawn;
    for (const RecordedText &t : sink.pages().first().texts) {
        QVERIFY2(t.baseline.x() >= 0 && t.baseline.x() + t.width <= Width + 0.5,
                 qPrintable(QStringLiteral("\"%1\" from x %2, %3 wide")
                                .arg(t.text)
                                .arg(t.baseline.x())
                                .arg(t.width)));
        drawn += t.text;
    }
    QCOMPARE(drawn.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));

    // Words that fit stay whole: every line after the first starts after a
    // blank.
    const QString sentences = words(2000);
    const WrappedText atWords(sentences, font, painter.device(), Width, Breaks::InsideLongWords);
    for (int i = 1; i < atWords.lineCount(); ++i)
        QCOMPARE(sentences.at(atWords.lineStart(i) - 1), QLatin1Char(' '));
}

void TestWrappedText::linesFittingAndVisibleText()
{
    RecordingPageSink sink(600, 600);
    const WrappedText text(words(3000) + QStringLiteral("\n\n\n   \n"), reportFont(8),
                           sink.painter().device(), 2694, Breaks::AtWords);
    const int lines = text.lineCount();
    QVERIFY(lines > 30);
    const int lineHeight = text.height(0, 1);

    // As many lines as fit, at least one while any are left.
    for (const int first : {0, 1, 17}) {
        const int room = text.height(first, 10);
        QCOMPARE(text.linesFitting(first, room), 10);
        QCOMPARE(text.linesFitting(first, room - 1), 9);
        QCOMPARE(text.linesFitting(first, 1), 1);
        QCOMPARE(text.linesFitting(first, INT_MAX / 2), lines - first);
    }
    QCOMPARE(text.linesFitting(lines, 1000), 0);
    // Heights of runs anywhere in the text are measured from their own top.
    QCOMPARE(text.height(5, 1), lineHeight);
    QVERIFY(text.height(5, 2) > lineHeight);
    QCOMPARE(text.height(lines, 0), text.height(0, 0));

    // The last lines hold only blanks and line ends.
    QVERIFY(text.hasVisibleText(0, lines));
    QVERIFY(!text.hasVisibleText(lines - 3, 3));
    QVERIFY(!text.hasVisibleText(3, 0));
}

void TestWrappedText::fitsOnOneLineAsMeasuredOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");

    QTest::newRow("short") << QStringLiteral("Leak repairs within 48 h") << 0;
    QTest::newRow("trailing blanks make it wider")
        << words(90) + QString(200, QLatin1Char(' ')) << 0;
    QTest::newRow("a paragraph") << words(700) << 0;
    QTest::newRow("a paragraph, from its last line") << words(700) << -1;
    QTest::newRow("a paragraph, from its second line") << words(700) << 1;
    QTest::newRow("short lines after line ends") << QStringLiteral("a\nb\nc\nd\ne") << 0;
    QTest::newRow("one long word") << oneWord(3000) << 0;
}

// Whether a comment needs a tall summary row: its width on one line, as the
// painter measures it (from a later line without the blanks at its ends).
void TestWrappedText::fitsOnOneLineAsMeasuredOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(int, first);

    RecordingPageSink sink(600, 600);
    QPainter &painter = sink.painter();
    painter.setFont(reportFont(8));
    const WrappedText wrapped(text, reportFont(8), painter.device(), 2694, Breaks::AtWords);
    if (first < 0)
        first = wrapped.lineCount() - 1;
    QString rest = text.mid(wrapped.lineStart(first));
    if (first > 0)
        rest = rest.trimmed();
    QCOMPARE(wrapped.fitsOnOneLine(first), painter.fontMetrics().horizontalAdvance(rest) <= 2694);
}

QTEST_MAIN(TestWrappedText)
#include "tst_wrappedtext.moc"
