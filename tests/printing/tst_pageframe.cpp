// Tests of the report's page geometry and page frame: the computed positions
// at several resolutions, and where a drawn page really puts its rules and texts.
#include "PageFrame.h"
#include "PdfText.h"
#include "ProgramVersion.h"
#include "RecordingPageSink.h"
#include "ReportBlocks.h"
#include "ReportFixtures.h"
#include "ReportInfo.h"

#include "Credits.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "name value" for each pair of the two lists.
QStringList named(const QStringList &names, const QList<int> &values)
{
    QStringList out;
    // Runs over the names, not the values: a value list shorter than the names gives "missing" for
    // the rest, and values past the last name are dropped, so a failing QCOMPARE of two such lists
    // shows which named figure differs.
    for (qsizetype i = 0; i < names.size(); ++i)
        out.append(names.at(i) + QLatin1Char(' ') +
                   (i < values.size() ? QString::number(values.at(i)) : QStringLiteral("missing")));
    return out;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name without the suffix fetches with QFETCH.
class TestPageFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data();
    void geometry();
    void unknownLayoutDrawsNothing();
    void rulesAndTextPositions_data();
    void rulesAndTextPositions();
    void emptyBasicInformationLeavesValuesBlank();
    void longProviderNameCoversLogo();
    void longValuesStayOnThePaper_data();
    void longValuesStayOnThePaper();
    void renderedPdfPositions_data();
    void renderedPdfPositions();
};

void TestPageFrame::geometry_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    // PageWidth, PageHeight, ContentLeft, ContentRight, HeaderRuleY, FooterRuleY
    QTest::addColumn<QList<int>>("page");
    // header line y, footer line y, page number x, title lines y
    QTest::addColumn<QList<int>>("frame");
    QTest::addColumn<QRect>("logoBox");
    // information rows y, value x
    QTest::addColumn<QList<int>>("info");

    QTest::newRow("portrait at 600 dpi")
        << "A4Portrait" << 600 << 600 << QList<int>{4962, 7014, 600, 4662, 450, 6564}
        << QList<int>{300, 6714, 2700, 720, 900} << QRect(QPoint(4122, 600), QPoint(4511, 1379))
        << QList<int>{1200, 1320, 1440, 2700};
    QTest::newRow("landscape at 600 dpi")
        << "A4Landscape" << 600 << 600 << QList<int>{7014, 4962, 300, 6714, 450, 4512}
        << QList<int>{330, 4632, 3180, 600, 780} << QRect(QPoint(6174, 600), QPoint(6563, 1379))
        << QList<int>{1020, 1170, 1320, 2760};
    // Every x follows the horizontal resolution, every y the vertical one.
    QTest::newRow("portrait at 600 x 300 dpi")
        << "A4Portrait" << 600 << 300 << QList<int>{4962, 3507, 600, 4662, 225, 3282}
        << QList<int>{150, 3357, 2700, 360, 450} << QRect(QPoint(4122, 300), QPoint(4511, 689))
        << QList<int>{600, 660, 720, 2700};
    // Against the 600-dpi landscape row only the y figures halve: PageHeight 4962 becomes 2481,
    // headerY 330 becomes 165, the logo box's top and bottom 600 and 1379 become 300 and 689,
    // while its x range 6174 to 6563 stays.
    QTest::newRow("landscape at 600 x 300 dpi")
        << "A4Landscape" << 600 << 300 << QList<int>{7014, 2481, 300, 6714, 225, 2256}
        << QList<int>{165, 2316, 3180, 300, 390} << QRect(QPoint(6174, 300), QPoint(6563, 689))
        << QList<int>{510, 585, 660, 2760};
    // At 150 dpi many products end in .5: 1240.5 goes down to 1240, 1753.5 up to 1754.
    QTest::newRow("portrait at 150 dpi, halves to even")
        << "A4Portrait" << 150 << 150 << QList<int>{1240, 1754, 150, 1165, 112, 1642}
        << QList<int>{75, 1679, 675, 180, 225} << QRect(QPoint(1030, 150), QPoint(1126, 344))
        << QList<int>{300, 330, 360, 675};
    // Each figure is a quarter of the 600-dpi one, with halves going to even: HeaderRuleY 450/4 =
    // 112.5 gives 112, headerY 330/4 = 82.5 gives 82, infoRowY[1] 1170/4 = 292.5 gives 292.
    QTest::newRow("landscape at 150 dpi, halves to even")
        << "A4Landscape" << 150 << 150 << QList<int>{1754, 1240, 75, 1679, 112, 1128}
        << QList<int>{82, 1158, 795, 150, 195} << QRect(QPoint(1544, 150), QPoint(1640, 344))
        << QList<int>{255, 292, 330, 690};
}

void TestPageFrame::geometry()
{
    QFETCH(QString, layout);
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(QList<int>, page);
    QFETCH(QList<int>, frame);
    QFETCH(QRect, logoBox);
    QFETCH(QList<int>, info);

    const PageGeometry g = pageGeometry(layout, dpiX, dpiY);
    // An invalid geometry is checked first, since none of its positions would mean anything.
    QVERIFY(g.valid);
    QCOMPARE(g.DpiX, dpiX);
    QCOMPARE(g.DpiY, dpiY);
    // Each value with its name, so a failure says which one is off.
    const QStringList pageNames{"PageWidth",    "PageHeight",  "ContentLeft",
                                "ContentRight", "HeaderRuleY", "FooterRuleY"};
    QCOMPARE(named(pageNames, {g.PageWidth, g.PageHeight, g.ContentLeft, g.ContentRight,
                               g.HeaderRuleY, g.FooterRuleY}),
             named(pageNames, page));
    const QStringList frameNames{"headerY", "footerY", "pageNumberX", "titleLine1Y", "titleLine2Y"};
    QCOMPARE(named(frameNames, {g.headerY, g.footerY, g.pageNumberX, g.titleLine1Y, g.titleLine2Y}),
             named(frameNames, frame));
    // QRect's right and bottom are inclusive, so the 600-dpi box from (4122, 600) to (4511, 1379)
    // is 390 wide and 780 high.
    QCOMPARE(g.logoBox, logoBox);
    const QStringList infoNames{"infoRowY[0]", "infoRowY[1]", "infoRowY[2]", "infoValueX"};
    QCOMPARE(named(infoNames, {g.infoRowY[0], g.infoRowY[1], g.infoRowY[2], g.infoValueX}),
             named(infoNames, info));
}

void TestPageFrame::unknownLayoutDrawsNothing()
{
    // Differs from "A4Portrait" only in case, so the layout name must match exactly to be known.
    const PageGeometry g = pageGeometry(QStringLiteral("A4portrait"), 600, 600);
    QVERIFY(!g.valid);

    RecordingPageSink sink(600, 600);
    DrawPageFrame(sink.painter(), g, 1, sampleReportInfo());
    sink.finish();
    // An empty draw order means the frame drew nothing at all, not a rule, a text or the logo,
    // even with a page number and full information given.
    QCOMPARE(sink.pages().first().order, QStringList());
}

void TestPageFrame::rulesAndTextPositions_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<int>("pageNumber");

    // One- and two-digit page numbers; with "Page 12" the test also checks that a longer page
    // number still ends before the printing moment.
    QTest::newRow("portrait at 600 dpi, page 1") << "A4Portrait" << 600 << 600 << 1;
    QTest::newRow("landscape at 600 dpi, page 3") << "A4Landscape" << 600 << 600 << 3;
    QTest::newRow("portrait at 600 x 300 dpi, page 12") << "A4Portrait" << 600 << 300 << 12;
}

// Texts are placed by the tops of their lines; a drawn baseline lies one
// ascent below the top.
void TestPageFrame::rulesAndTextPositions()
{
    QFETCH(QString, layout);
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(int, pageNumber);

    RecordingPageSink sink(dpiX, dpiY);
    const PageGeometry g = pageGeometry(layout, dpiX, dpiY);
    const ReportInfo info = sampleReportInfo();
    DrawPageFrame(sink.painter(), g, pageNumber, info);

    // The fonts are set on the same painter after the frame is drawn and before finish, so the
    // metrics come from the very device the frame was measured on; setting a font draws nothing.
    QPainter &painter = sink.painter();
    painter.setFont(reportFont(8));
    const QFontMetrics small = painter.fontMetrics();
    painter.setFont(reportFont(g.titlePointSize, true));
    const QFontMetrics title = painter.fontMetrics();
    painter.setFont(reportFont(g.infoPointSize));
    const QFontMetrics info10 = painter.fontMetrics();
    sink.finish();
    const RecordedPage &page = sink.pages().first();

    // Exactly two lines, the header and footer rules, each spanning the content width at its rule
    // height.
    QCOMPARE(page.lines.size(), 2);
    QCOMPARE(page.lines[0], QLineF(g.ContentLeft, g.HeaderRuleY, g.ContentRight, g.HeaderRuleY));
    QCOMPARE(page.lines[1], QLineF(g.ContentLeft, g.FooterRuleY, g.ContentRight, g.FooterRuleY));

    // A missing text yields (-1, -1), so the QCOMPARE fails with the position shown instead of
    // dereferencing null.
    const auto at = [&](const QString &text) {
        const RecordedText *t = page.findText(text);
        return t ? t->baseline : QPointF(-1, -1);
    };
    QCOMPARE(at(QStringLiteral("WC/WDM Potential Assessment")),
             QPointF(g.ContentLeft, g.headerY + small.ascent()));
    const QString shortCredit = QLatin1String(Credits::MakersShortCredit);
    // The credit ends one blank short of the right margin: its x is ContentRight minus the advance
    // of the credit plus a space.
    QCOMPARE(at(shortCredit),
             QPointF(g.ContentRight - small.horizontalAdvance(shortCredit + QLatin1Char(' ')),
                     g.headerY + small.ascent()));
    // The footer's three texts stay apart: the version line ends before the
    // page number, which ends before the printing moment.
    const RecordedText *version = nullptr;
    // The last text starting with the version prefix is kept, since the line may carry a shortened
    // credit after the prefix.
    for (const RecordedText &t : page.texts) {
        if (t.text.startsWith(QString(QLatin1String("Version: ") +
                                      QLatin1String(ProgramVersionText) + QLatin1String(" - "))))
            version = &t;
    }
    QVERIFY(version);
    QCOMPARE(version->baseline, QPointF(g.ContentLeft, g.footerY + small.ascent()));
    QVERIFY2(version->baseline.x() + small.horizontalAdvance(version->text) < g.pageNumberX,
             qPrintable(version->text));
    const QString fullVersion =
        QString(QStringLiteral("Version: ") + QLatin1String(ProgramVersionText)) +
        QLatin1String(Credits::MakersFullCredit);
    // The full version line is required only when it fits, with a trailing blank, between the left
    // margin and the page number; otherwise only the prefix and the gap before the page number are
    // checked.
    if (small.horizontalAdvance(fullVersion + QLatin1Char(' ')) <= g.pageNumberX - g.ContentLeft)
        QCOMPARE(version->text, fullVersion);
    QCOMPARE(at(QStringLiteral("Page %1").arg(pageNumber)),
             QPointF(g.pageNumberX, g.footerY + small.ascent()));

    // The printing moment ends at the right margin.
    const RecordedText *date = nullptr;
    for (const RecordedText &t : page.texts) {
        if (t.text.startsWith(QLatin1String("Date printed: ")))
            date = &t;
    }
    QVERIFY(date);
    // The date is looked for in the system locale's short format, so the check follows the locale
    // the test runs under.
    QVERIFY2(
        date->text.contains(QLocale::system().toString(QDate(2024, 3, 14), QLocale::ShortFormat)),
        qPrintable(date->text));
    // Integer advances make the right end exact: the printing moment ends on ContentRight itself.
    QCOMPARE(date->baseline.x() + small.horizontalAdvance(date->text), qreal(g.ContentRight));
    QVERIFY(g.pageNumberX + small.horizontalAdvance(QStringLiteral("Page %1").arg(pageNumber)) <
            date->baseline.x());

    const QString line1 = QStringLiteral("Quorval for Assessing the Potential for");
    const QString line2 = QStringLiteral("WC/WDM Efforts in Municipalities");
    const int w1 = title.horizontalAdvance(line1);
    const int w2 = title.horizontalAdvance(line2);
    // In portrait the first title line starts at the left margin and the second is centred under
    // it: with w1 = 1000 and w2 = 801 the offset is nearbyint(99.5) = 100 under the default
    // round-to-even mode.
    QPointF expected1(g.ContentLeft, g.titleLine1Y + title.ascent());
    QPointF expected2(g.ContentLeft + std::nearbyint((w1 - w2) / 2.0),
                      g.titleLine2Y + title.ascent());
    if (g.landscape) {
        const int centre = g.PageWidth / 2;
        expected1.setX(centre - std::nearbyint(w1 / 2.0));
        expected2.setX(centre - std::nearbyint(w2 / 2.0));
    }
    QCOMPARE(at(line1), expected1);
    QCOMPARE(at(line2), expected2);
    QVERIFY(page.findText(line1)->font.bold());
    QCOMPARE(page.findText(line1)->font.pointSize(), g.titlePointSize);

    // One image, and exactly in the logo box.
    QCOMPARE(page.images, QList<QRectF>{QRectF(g.logoBox)});

    // Labels stand at the left margin and values at infoValueX, each baseline one ascent of the
    // information font below its row's top; labels are bold, values are not.
    QCOMPARE(at(QStringLiteral("Name of Municipality / Water Service Provider:")),
             QPointF(g.ContentLeft, g.infoRowY[0] + info10.ascent()));
    QVERIFY(page.findText(QStringLiteral("Assessment Date:"))->font.bold());
    QCOMPARE(at(QStringLiteral("Kaborra")), QPointF(g.infoValueX, g.infoRowY[0] + info10.ascent()));
    QCOMPARE(at(QStringLiteral("Eastern district")),
             QPointF(g.infoValueX, g.infoRowY[1] + info10.ascent()));
    QCOMPARE(at(QStringLiteral("2024")), QPointF(g.infoValueX, g.infoRowY[2] + info10.ascent()));
    QVERIFY(!page.findText(QStringLiteral("2024"))->font.bold());
    QCOMPARE(page.findText(QStringLiteral("2024"))->font.pointSize(), g.infoPointSize);
}

void TestPageFrame::emptyBasicInformationLeavesValuesBlank()
{
    RecordingPageSink sink(600, 600);
    const PageGeometry g = pageGeometry(QStringLiteral("A4Portrait"), 600, 600);
    ReportInfo info = sampleReportInfo();
    info.providerName.clear();
    info.additionalDetails.clear();
    info.assessmentDate.clear();
    DrawPageFrame(sink.painter(), g, 1, info);
    sink.finish();
    const RecordedPage &page = sink.pages().first();

    QVERIFY(page.hasText(QStringLiteral("Name of Municipality / Water Service Provider:")));
    QVERIFY(page.hasText(QStringLiteral("Additional details:")));
    QVERIFY(page.hasText(QStringLiteral("Assessment Date:")));
    // Nothing stands in the value column of the three information rows.
    for (const RecordedText &t : page.texts) {
        // The window runs from just below the first row's top to 200 dots below the third row's,
        // which covers the baselines of all three rows.
        const bool inInfoRows =
            t.baseline.y() > g.infoRowY[0] && t.baseline.y() < g.infoRowY[2] + 200;
        // Any text there must start left of the value column, so only the labels remain.
        QVERIFY2(!inInfoRows || t.baseline.x() < g.infoValueX, qPrintable(t.text));
    }
}

// The value is drawn after the logo on an opaque white box, so it hides the
// part of the logo it crosses; it stays on one line and is not clipped.
void TestPageFrame::longProviderNameCoversLogo()
{
    RecordingPageSink sink(600, 600);
    const PageGeometry g = pageGeometry(QStringLiteral("A4Landscape"), 600, 600);
    ReportInfo info = sampleReportInfo();
    info.providerName = QStringLiteral("The Greater Kaborra and Uthenga Valley Water Services "
                                       "Authority, Northern and Eastern Supply Zones");
    DrawPageFrame(sink.painter(), g, 1, info);
    sink.finish();
    const RecordedPage &page = sink.pages().first();

    const RecordedText *value = page.findText(info.providerName);
    QVERIFY(value);
    QVERIFY(!value->clipped);
    // The draw order names each step: "image" for the logo, "text:" plus the string for a text,
    // "fill" for a filled box.
    const qsizetype imageAt = page.order.indexOf(QStringLiteral("image"));
    const qsizetype valueAt = page.order.indexOf(QStringLiteral("text:") + info.providerName);
    QVERIFY(imageAt >= 0 && valueAt > imageAt);

    // The white box behind the value, drawn just before it, crosses the logo.
    QCOMPARE(page.order.at(valueAt - 1), QStringLiteral("fill"));
    // Counting the fills drawn before the value gives the index into page.fills of the fill just
    // before it, which the previous check shows is the one drawn immediately before the value.
    const qsizetype fillsBefore = page.order.mid(0, valueAt).count(QStringLiteral("fill"));
    const RecordedRect box = page.fills.at(fillsBefore - 1);
    QCOMPARE(box.colour, QColor(Qt::white));
    QVERIFY(box.rect.intersects(QRectF(g.logoBox)));
    QCOMPARE(box.rect.left(), qreal(g.infoValueX));
    // The white box runs from the value column to within 100 dots of the right margin.
    QVERIFY(box.rect.right() > g.ContentRight - 100);
}

void TestPageFrame::longValuesStayOnThePaper_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("whole"); // every character printed

    const QString name =
        QStringLiteral("Greater Riverbend and Hillside District Water Services Authority");
    QTest::newRow("portrait: a long name, smaller") << "A4Portrait" << name << true;
    QTest::newRow("landscape: a long name twice, smaller")
        << "A4Landscape" << name + u' ' + name << true;
    QTest::newRow("portrait: 4,096 characters, smallest and shortened")
        << "A4Portrait" << QString(4096, u'W') << false;
}

// A value too long for its line is drawn smaller, then shortened: it ends at
// the right margin, on its one line, and the frame's font is left as it was.
// So do a report's own rows under the frame's three (the contact lines).
void TestPageFrame::longValuesStayOnThePaper()
{
    QFETCH(QString, layout);
    QFETCH(QString, value);
    QFETCH(bool, whole);

    RecordingPageSink sink(600, 600);
    const PageGeometry g = pageGeometry(layout, 600, 600);
    constexpr int Rows = 4;
    for (int row = 0; row < Rows; ++row) {
        ReportInfo info = sampleReportInfo();
        if (row < 3)
            (row == 0   ? info.providerName
             : row == 1 ? info.additionalDetails
                        : info.assessmentDate) = value;
        DrawPageFrame(sink.painter(), g, 1, info);
        if (row == 3)
            drawLabelledLine(sink.painter(), g, g.infoRowY[2] + 300, QStringLiteral("E-mail:"),
                             value);
        // Every drawing must leave the painter in the information font, or the next text drawn on
        // the page would come out in the smaller size.
        QCOMPARE(sink.painter().font(), reportFont(g.infoPointSize));
        sink.newPage();
    }
    sink.finish();
    for (int row = 0; row < Rows; ++row) {
        const RecordedPage &page = sink.pages().at(row);
        const RecordedText *drawn = nullptr;
        for (const RecordedText &t : page.texts)
            if (qRound(t.baseline.x()) == g.infoValueX && t.text.startsWith(value.left(20)))
                drawn = &t;
        QVERIFY2(drawn, qPrintable(QStringLiteral("row %1").arg(row)));
        // The two names print whole; the 4,096 Ws are shortened.
        QCOMPARE(drawn->text == value, whole);
        // Even the shortened value is drawn smaller than the information size first.
        QVERIFY(drawn->font.pointSizeF() < g.infoPointSize);
        QVERIFY(!drawn->clipped);
        QVERIFY2(drawn->baseline.x() + drawn->width <= g.ContentRight,
                 qPrintable(QStringLiteral("row %1 ends at %2 of %3")
                                .arg(row)
                                .arg(drawn->baseline.x() + drawn->width)
                                .arg(g.ContentRight)));
    }
}

void TestPageFrame::renderedPdfPositions_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("pageNumberX");
    QTest::addColumn<int>("footerY");
    QTest::addColumn<int>("titleLine1Y");
    QTest::addColumn<int>("infoValueX");
    QTest::addColumn<int>("infoRow1Y");
    QTest::addColumn<int>("contentRight");
    QTest::addColumn<int>("headerY");

    QTest::newRow("portrait") << "A4Portrait" << 2700 << 6714 << 720 << 2700 << 1200 << 4662 << 300;
    QTest::newRow("landscape") << "A4Landscape" << 3180 << 4632 << 600 << 2760 << 1020 << 6714
                               << 330;
}

// A page written to a 600-dpi PDF and read back: the words stand where the
// figures say, within a few dots of the typeface's own line box.
void TestPageFrame::renderedPdfPositions()
{
    QFETCH(QString, layout);
    QFETCH(int, pageNumberX);
    QFETCH(int, footerY);
    QFETCH(int, titleLine1Y);
    QFETCH(int, infoValueX);
    QFETCH(int, infoRow1Y);
    QFETCH(int, contentRight);
    QFETCH(int, headerY);

    // Skips the test when the text of the PDF cannot be read back.
    SKIP_WITHOUT_PDFTOTEXT();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("frame.pdf"));
    int blankWidth = 0;
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        // No margins, so the painter's origin is the paper's corner and the frame's dots are page
        // positions.
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4),
            layout == QLatin1String("A4Landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF()));
        QPainter painter(&writer);
        DrawPageFrame(painter, pageGeometry(layout, 600, 600), 7, sampleReportInfo());
        painter.setFont(reportFont(8));
        // The blank is measured in the footer's font on the same 600-dpi device, for the header
        // check below.
        blankWidth = painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    }

    const PdfText read = PdfText::read(pdf);
    QVERIFY2(!read.words.isEmpty(), qPrintable(read.failure));
    // The words' boxes in dots.
    const double dots = 600 / 72.0;
    QList<PdfWord> words = read.words;
    for (PdfWord &w : words)
        w.box = QRectF(w.box.topLeft() * dots, w.box.bottomRight() * dots);
    const auto word = [&](const QString &text) {
        for (const PdfWord &w : words) {
            if (w.text == text)
                return w.box;
        }
        // A missing word gets a box far off the page, so every near() check on it fails with the
        // position shown.
        return QRectF(QPointF(-1000, -1000), QPointF(-1000, -1000));
    };
    const auto near = [](double actual, int expected, int tolerance) {
        return std::abs(actual - expected) <= tolerance;
    };
    // pdftotext reports the typeface's line box; allow it a few dots.
    constexpr int Tolerance = 8;
    const QRectF page = word(QStringLiteral("Page"));
    QVERIFY2(near(page.left(), pageNumberX, Tolerance), qPrintable(QString::number(page.left())));
    QVERIFY2(near(page.top(), footerY, Tolerance), qPrintable(QString::number(page.top())));
    // "Page" and "7" are read as separate words of the same line, so their tops must agree.
    QCOMPARE(word(QStringLiteral("7")).top(), page.top());

    const QRectF quorval = word(QStringLiteral("Quorval"));
    QVERIFY2(near(quorval.top(), titleLine1Y, Tolerance),
             qPrintable(QString::number(quorval.top())));

    const QRectF value = word(QStringLiteral("Kaborra"));
    QVERIFY2(near(value.left(), infoValueX, Tolerance), qPrintable(QString::number(value.left())));
    QVERIFY2(near(value.top(), infoRow1Y, Tolerance), qPrintable(QString::number(value.top())));

    // The header's credit ends one blank short of the right margin.
    double headerRight = 0;
    // The header's words are those whose tops lie near headerY; the rightmost right edge among
    // them is where the credit ends.
    for (const PdfWord &w : words) {
        if (near(w.box.top(), headerY, Tolerance))
            headerRight = std::max(headerRight, w.box.right());
    }
    QVERIFY2(near(headerRight, contentRight - blankWidth, Tolerance),
             qPrintable(QStringLiteral("%1, blank %2").arg(headerRight).arg(blankWidth)));
}

// QTEST_MAIN supplies main(), which runs every test slot; the .moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPageFrame)
#include "tst_pageframe.moc"
