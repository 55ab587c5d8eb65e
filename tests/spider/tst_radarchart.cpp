// Tests of the radar chart: vertex arithmetic, text placement, the pixels of
// the drawn picture and the category scores that feed it.
#include "Catalogue.h"
#include "RadarChart.h"
#include "RecordingPainter.h"
#include "ScorecardDocument.h"
#include "ScorecardFileContents.h"
#include "TestScorecards.h"

#include <QLocale>
#include <QPainter>
#include <QTest>

using namespace RadarChart;

namespace {

// Opaque colours for exact comparison with QImage::pixel; a pixel of any other shade, such as a
// grey edge pixel, matches none of them.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// Picks, for every item, the answer option worth the given points, as the
// assessor would by clicking, and computes the diagram's scores.
CategoryScores bigScorecardScores(ScorecardDocument &document, const QList<int> &points)
{
    // The variant is set before FillNewScorecard, and the items come from
    // bigMunicipalityCatalogue, so `points` needs one entry per item there; callers pass 25.
    document.setScorecardVariant(QString::fromLatin1(BigMunicipality));
    document.FillNewScorecard();
    const auto items = bigMunicipalityCatalogue().items;
    // k is the 1-based item number that firstOptionRow expects; the catalogue's item list is
    // indexed from 0, hence k - 1.
    for (int k = 1; k <= int(items.size()); ++k) {
        const auto options = items[std::size_t(k - 1)].answerOptions();
        for (int j = 0; j < int(options.size()); ++j) {
            // Each option worth exactly the wanted points is selected at its row,
            // firstOptionRow(k) + j. When no option matches, the item stays unanswered.
            if (options[std::size_t(j)].points == points.at(k - 1))
                document.SelectOption(firstOptionRow(k) + j);
        }
    }
    // The scores are read only after every selection has been made.
    return document.categoryScores();
}

// Item points by item number; the items not named are worth 0.
QList<int> itemPoints(int itemCount, std::initializer_list<std::pair<int, int>> points)
{
    // Item numbers are 1-based and must lie in 1..itemCount. For example {3, 4} sets list[2] to 4.
    QList<int> list(itemCount, 0);
    for (const auto &[item, value] : points)
        list[item - 1] = value;
    return list;
}

// The smallest rectangle holding every non-white pixel of `area`; empty when
// the area is blank.
QRect inkBox(const QImage &image, const QRect &area)
{
    // A default QRect is null, and `|=` with a null rectangle gives the other one, so the first
    // inked pixel starts the box.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Every pixel that is not exactly white counts as ink, whatever its colour.
            if (image.pixel(x, y) != White)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Counts exact matches of `colour` over the whole image.
int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

// QColor::name gives "#rrggbb" without alpha, so a failing QCOMPARE prints readable colour names
// instead of raw numbers.
QString colourName(QRgb colour)
{
    return QColor(colour).name();
}

} // namespace

// QTest runs each private slot once. A slot that has a matching _data slot runs once per row of
// that table.
class TestRadarChart final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataPolygon_data();
    void dataPolygon();
    void ringsAndAxes();
    void categoryLabels();
    void labelFonts();
    void titleLeft_data();
    void titleLeft();
    void title_data();
    void title();
    void titleWithATabOnAScaledPage();
    void longLegendLabelsKeepToTheirHalves();
    void clearKeepsOnlyTheTitle();
    void scaleLabelText_data();
    void scaleLabelText();
    void decimalCommaReachesTheScaleLabels();
    void scoresOutsideTheScaleStayOnTheChart_data();
    void scoresOutsideTheScaleStayOnTheChart();
    void smallScorecardScores_data();
    void smallScorecardScores();
};

// One point is 40 pixels out from the centre (250, 250), so 4 points reach 160. The columns give
// the left, top, right and bottom vertices: the Social, Financial, Technical and Institutional
// scores.
void TestRadarChart::dataPolygon_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QPoint>("left");
    QTest::addColumn<QPoint>("top");
    QTest::addColumn<QPoint>("right");
    QTest::addColumn<QPoint>("bottom");

    const QPoint centre(250, 250);
    QTest::newRow("all items at 0 points: every vertex at the centre")
        << QList<int>(25, 0) << centre << centre << centre << centre;
    // 4 points x 40 = 160 pixels: 250 - 160 = 90 and 250 + 160 = 410.
    QTest::newRow("all items at 4 points: the polygon on the outer ring")
        << QList<int>(25, 4) << QPoint(90, 250) << QPoint(250, 90) << QPoint(410, 250)
        << QPoint(250, 410);
    // Financial 4+4+4+4 (items 1, 5, 8, 15) + 4+4+4 (3, 4, 7) + 1 (9) = 29:
    // 2.9 points, 116 pixels up. Items 3, 4, 7 and 9 count in Technical too:
    // 13 / 14 points, Round(37.14) = 37 pixels right.
    QTest::newRow("financial items summing to 29: top vertex at (250, 134)")
        << itemPoints(25, {{1, 4}, {5, 4}, {8, 4}, {15, 4}, {3, 4}, {4, 4}, {7, 4}, {9, 1}})
        << centre << QPoint(250, 134) << QPoint(287, 250) << centre;
    // Technical 7 x 4 (items 2, 6, 12, 13, 16, 17, 18) + 3 (11) = 31:
    // Round(88.57) = 89 pixels. Item 11 also counts in Institutional: 3 / 3 points.
    QTest::newRow("technical items summing to 31: right vertex at (339, 250)")
        << itemPoints(25, {{2, 4}, {6, 4}, {12, 4}, {13, 4}, {16, 4}, {17, 4}, {18, 4}, {11, 3}})
        << centre << centre << QPoint(339, 250) << QPoint(250, 290);
    // Institutional 1 / 3 points: Round(13.33) = 13. Social 7 / 5 = 1.4 points: 56.
    QTest::newRow("institutional items summing to 1: bottom vertex at (250, 263)")
        << itemPoints(25, {{19, 1}, {21, 4}, {22, 3}}) << QPoint(194, 250) << centre << centre
        << QPoint(250, 263);
}

void TestRadarChart::dataPolygon()
{
    QFETCH(QList<int>, points);
    QFETCH(QPoint, left);
    QFETCH(QPoint, top);
    QFETCH(QPoint, right);
    QFETCH(QPoint, bottom);

    ScorecardDocument document;
    const CategoryScores scores = bigScorecardScores(document, points);
    const RadarGeometry geometry = radarGeometry(scores);
    // The polygon has five points. The fifth repeats the left vertex and closes the outline.
    QCOMPARE(geometry.data[0], left);
    QCOMPARE(geometry.data[1], top);
    QCOMPARE(geometry.data[2], right);
    QCOMPARE(geometry.data[3], bottom);
    QCOMPARE(geometry.data[4], left);

    const QImage image = renderRadarChart(scores, QStringLiteral("Test"), QLocale::c());
    QCOMPARE(image.size(), QSize(500, 500));

    const QPoint centre(250, 250);
    // The polygon has no area only when all four vertices sit at the centre, as in the first row;
    // every other row keeps at least a triangle. Financial row: the average is
    // ((250+250+287+250)/4, (250+134+250+250)/4) = (259.25, 221), rounded to (259, 221). At y =
    // 221 the edge from (250, 134) to (287, 250) is at x ≈ 277.75, so the average point is inside
    // the red area.
    const bool flat = left.x() == right.x() || top.y() == bottom.y();
    if (flat) {
        QCOMPARE(countPixels(image, Red), 0);
    } else {
        // The average of the vertices lies inside the red polygon.
        const QPoint inside = (left + top + right + bottom) / 4;
        QCOMPARE(colourName(image.pixel(inside)), colourName(Red));
    }
    // A vertex at the centre has no outward direction, and the division below would divide by
    // zero.
    for (const QPoint &vertex : {left, top, right, bottom}) {
        if (vertex == centre)
            continue;
        // The outline passes through the vertex; two pixels further out the
        // red has ended.
        QCOMPARE(colourName(image.pixel(vertex)), colourName(Black));
        // Every vertex lies on an axis, so vertex - centre has one non-zero coordinate. Dividing
        // by its manhattanLength gives a one-pixel step outward. Top vertex (250, 134): (0, -116)
        // / 116 * 2 = (0, -2), so the probe is (250, 132).
        const QPoint outward = vertex + (vertex - centre) / (vertex - centre).manhattanLength() * 2;
        // Only red is ruled out; the probe may be black or white.
        QVERIFY2(image.pixel(outward) != Red,
                 qPrintable(QStringLiteral("red at (%1, %2)").arg(outward.x()).arg(outward.y())));
    }
}

void TestRadarChart::ringsAndAxes()
{
    const RadarGeometry geometry = radarGeometry(CategoryScores{});
    // The first ring is the outer one at 160 pixels and the last is the inner one at 20: 250 + 20
    // = 270.
    QCOMPARE(geometry.rings.front()[0], QPoint(90, 250));
    QCOMPARE(geometry.rings.front()[1], QPoint(250, 90));
    QCOMPARE(geometry.rings.back()[2], QPoint(270, 250));
    QCOMPARE(geometry.rings.back()[3], QPoint(250, 270));

    const QImage image = renderRadarChart(CategoryScores{}, QString(), QLocale::c());
    // The axes end on the outer ring.
    for (const QPoint &end : {QPoint(90, 250), QPoint(410, 250), QPoint(250, 90), QPoint(250, 410)})
        QCOMPARE(colourName(image.pixel(end)), colourName(Black));
    // One pixel beyond an axis end is white, so the axes stop at the outer ring.
    QCOMPARE(colourName(image.pixel(89, 250)), colourName(White));
    QCOMPARE(colourName(image.pixel(250, 411)), colourName(White));

    // Eight nested outlines, 20 pixels apart, white between them. Probes sit in
    // the lower-left quarter, away from the axes and the scale labels.
    for (int radius = 160; radius >= 20; radius -= 20) {
        // The rings are diamonds, where |dx| + |dy| = radius. Eight pixels below the horizontal
        // axis, the outline is at dx = radius - 8. For radius 160 that gives (98, 258), and the
        // white probe is at (102, 258), well short of the next ring at x = 122.
        const QPoint onRing(250 - radius + 8, 250 + 8);
        const QPoint betweenRings(250 - radius + 12, 250 + 8);
        QCOMPARE(colourName(image.pixel(onRing)), colourName(Black));
        QCOMPARE(colourName(image.pixel(betweenRings)), colourName(White));
    }
    // |dx| + |dy| = 150 + 110 = 260, which is beyond the outer ring's 160.
    QCOMPARE(colourName(image.pixel(100, 140)), colourName(White)); // outside the rings
}

void TestRadarChart::categoryLabels()
{
    const QImage image = renderRadarChart(CategoryScores{}, QString(), QLocale::c());

    // Financial: centred on the vertical axis, starting at y = 60 (the band
    // ends above the scale label "4").
    const QRect financial = inkBox(image, QRect(0, 50, 500, 32));
    // left + right is twice the horizontal centre. Within 3 of 500 means the centre is within 1.5
    // pixels of x = 250.
    QVERIFY(!financial.isEmpty());
    QVERIFY2(qAbs(financial.left() + financial.right() - 500) <= 3, "Financial not centred");
    QVERIFY(financial.top() >= 60);
    QVERIFY(financial.bottom() < 80);

    // Institutional: centred, starting at y = 430.
    const QRect institutional = inkBox(image, QRect(0, 412, 500, 88));
    QVERIFY(!institutional.isEmpty());
    QVERIFY2(qAbs(institutional.left() + institutional.right() - 500) <= 3,
             "Institutional not centred");
    QVERIFY(institutional.top() >= 430);
    QVERIFY(institutional.bottom() < 450);

    // Social: its right edge at x = 70, centred on the horizontal axis.
    const QRect social = inkBox(image, QRect(0, 200, 89, 100));
    QVERIFY(!social.isEmpty());
    QVERIFY(social.right() < 70);
    QVERIFY(social.right() >= 66);
    // Tolerance 8 allows the vertical centre to sit up to 4 pixels from y = 250.
    QVERIFY2(qAbs(social.top() + social.bottom() - 500) <= 8, "Social not centred");

    // Technical: from x = 430, centred on the horizontal axis.
    const QRect technical = inkBox(image, QRect(411, 200, 89, 100));
    QVERIFY(!technical.isEmpty());
    QVERIFY(technical.left() >= 430);
    QVERIFY(technical.left() <= 433);
    QVERIFY2(qAbs(technical.top() + technical.bottom() - 500) <= 8, "Technical not centred");

    // The position is the text's top-left corner. Half a size is rounded to even, as in titleLeft.
    // Social: x = 70 - 41 = 29, and 19 / 2 = 9.5 rounds to 10, so y = 240. Financial: 61 / 2 =
    // 30.5 rounds to 30, giving x = 220. Institutional: 87 / 2 = 43.5 rounds to 44, giving x =
    // 206.
    QCOMPARE(categoryLabelPosition(Category::Social, QSize(41, 19)), QPoint(29, 240));
    QCOMPARE(categoryLabelPosition(Category::Technical, QSize(60, 18)), QPoint(430, 241));
    QCOMPARE(categoryLabelPosition(Category::Financial, QSize(61, 18)), QPoint(220, 60));
    QCOMPARE(categoryLabelPosition(Category::Institutional, QSize(87, 18)), QPoint(206, 430));
    // A scale label sits 5 pixels right of the vertical axis, vertically centred on its ring's top
    // vertex. Ring 160: 250 - 160 = 90, and 15 / 2 = 7.5 rounds to 8, giving y = 82. Ring 140:
    // 110, and 13 / 2 = 6.5 rounds to 6, giving y = 104.
    QCOMPARE(scaleLabelPosition(160, 15), QPoint(255, 82));
    QCOMPARE(scaleLabelPosition(140, 13), QPoint(255, 104));
}

void TestRadarChart::labelFonts()
{
    // The category labels and the title are 16 pixels high, the scale labels
    // 12, bold, whatever the device's resolution.
    RecordingPainter recording(300, 300);
    drawRadarChart(recording.painter(), CategoryScores{2.0, 2.0, 2.0, 2.0},
                   QStringLiteral("Riverton"), QLocale(QLocale::English));
    // The pages are read after finish(). All the texts here are on the first page.
    recording.finish();
    QStringList sizes;
    for (const RecordedText &text : recording.pages().first().texts)
        sizes << QStringLiteral("%1: %2 px%3")
                     .arg(text.text)
                     .arg(text.font.pixelSize())
                     .arg(text.font.bold() ? QStringLiteral(" bold") : QString());
    // Both lists are sorted, so the order in which the chart draws its texts does not matter.
    sizes.sort();
    QStringList expected;
    // The expected texts are one label per category, the title, and one scale label per ring from
    // 0.5 to 4, with no label at 0.
    for (const char *label : {"Financial", "Institutional", "Social", "Technical", "Riverton"})
        expected << QStringLiteral("%1: 16 px bold").arg(QLatin1String(label));
    for (const char *scale : {"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"})
        expected << QStringLiteral("%1: 12 px bold").arg(QLatin1String(scale));
    expected.sort();
    QCOMPARE(sizes, expected);
}

// left = 250 - (width / 2, with a half rounded to even). Width 603: 301.5 rounds to 302, and 250 -
// 302 = -52.
void TestRadarChart::titleLeft_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");

    QTest::newRow("even width 100") << 100 << 200;
    QTest::newRow("odd width 101: half 50.5 rounds down to even") << 101 << 200;
    QTest::newRow("odd width 103: half 51.5 rounds up to even") << 103 << 198;
    QTest::newRow("empty title") << 0 << 250;
    QTest::newRow("wider than the picture: starts left of it") << 603 << -52;
}

void TestRadarChart::titleLeft()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(RadarChart::titleLeft(width), left);
}

void TestRadarChart::title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("cutOff");

    QTest::newRow("empty title draws nothing") << QString() << false;
    QTest::newRow("a name centred on the vertical axis")
        << QStringLiteral("Kleinrivier Water Services") << false;
    QTest::newRow("a name wider than the picture is cut off at both edges")
        << QStringLiteral("Greater Hollowfield and Surrounding Districts Local Municipality "
                          "Water Services Authority")
        << true;
}

void TestRadarChart::title()
{
    QFETCH(QString, title);
    QFETCH(bool, cutOff);

    const QImage image = renderRadarChart(CategoryScores{}, title, QLocale::c());
    const QRect band(0, 0, 500, 50);
    const QRect ink = inkBox(image, band);
    if (title.isEmpty()) {
        QCOMPARE(ink, QRect());
        return;
    }
    QVERIFY(!ink.isEmpty());
    // The title's ink stays between y = 25 and y = 49 of the top band.
    QVERIFY(ink.top() >= 25);
    QVERIFY(ink.bottom() < 50);
    if (cutOff) {
        // A title that is cut off inks the band from its first column to its last.
        QCOMPARE(ink.left(), 0);
        QCOMPARE(ink.right(), 499);
    } else {
        QVERIFY2(qAbs(ink.left() + ink.right() - 500) <= 3,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.left()).arg(ink.right())));
    }
}

// A printed page draws the chart scaled up; a tab in the provider's name
// must not push the title out of the chart there.
void TestRadarChart::titleWithATabOnAScaledPage()
{
    constexpr int Scale = 3;
    QImage page(500 * Scale, 500 * Scale, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(Scale, Scale);
    // The clip is in logical coordinates, so it keeps the drawing inside the 1500 x 1500 page that
    // holds the 500 x 500 chart.
    painter.setClipRect(QRect(0, 0, 500, 500));
    drawRadarChart(painter, CategoryScores{}, QStringLiteral("Hill\tside Water"), QLocale::c());
    painter.end();

    // The top 50 chart rows are 150 page rows.
    const QImage title = page.copy(0, 0, page.width(), 50 * Scale);
    // The same title with a space in place of the tab is the reference for where the ink should
    // fall.
    const QImage alone =
        renderRadarChart(CategoryScores{}, QStringLiteral("Hill side Water"), QLocale::c())
            .copy(0, 0, 500, 50);
    const QRect ink = inkBox(title, title.rect());
    const QRect expected = inkBox(alone, alone.rect());
    QVERIFY(!ink.isEmpty());
    // Page columns divided by Scale give chart columns. A 2-pixel tolerance covers the difference
    // in text layout between the scaled drawing and the unscaled one.
    QVERIFY2(qAbs(ink.left() / Scale - expected.left()) <= 2 &&
                 qAbs(ink.right() / Scale - expected.right()) <= 2,
             qPrintable(QStringLiteral("ink from %1 to %2, expected %3 to %4")
                            .arg(ink.left() / Scale)
                            .arg(ink.right() / Scale)
                            .arg(expected.left())
                            .arg(expected.right())));
}

// Assessment years are free text: a long one is shortened in its half of the
// legend and never runs into the other mark or its label.
void TestRadarChart::longLegendLabelsKeepToTheirHalves()
{
    const QString longYear =
        QStringLiteral("Assessment year two thousand and nine to ten, second review round");
    // The same long text is used for both legend labels, so each one has to be shortened in its
    // own half.
    const QImage image = renderRadarComparison(
        {CategoryScores{}, CategoryScores{}, QStringLiteral("Riverbend"), longYear, longYear},
        QLocale::c());
    // marks[0] is the earlier swatch and marks[1] the later one.
    const std::array<QRect, 2> marks = RadarChart::legendSwatches();
    // Between the earlier label's room and the later mark, and at the
    // picture's right edge, nothing is drawn.
    const QRect gap(marks[1].left() - 7, marks[1].top() - 4, 6, marks[1].height() + 8);
    // The gap is six columns wide and ends one pixel left of the later mark. It reaches 4 pixels
    // above and below the mark.
    QCOMPARE(inkBox(image, gap), QRect());
    const QRect edge(image.width() - 3, marks[1].top() - 4, 3, marks[1].height() + 8);
    QCOMPARE(inkBox(image, edge), QRect());
    // Both labels are there, each beside its mark.
    QVERIFY(!inkBox(image, QRect(marks[0].right() + 8, marks[0].top() - 4, 40, 20)).isEmpty());
    QVERIFY(!inkBox(image, QRect(marks[1].right() + 8, marks[1].top() - 4, 40, 20)).isEmpty());
}

void TestRadarChart::clearKeepsOnlyTheTitle()
{
    const QString title = QStringLiteral("Kleinrivier Water Services");
    // All scores at 4 put the red polygon on the outer ring, so there is ink across most of the
    // chart to wipe.
    const QImage full = renderRadarChart(CategoryScores{4, 4, 4, 4}, title, QLocale::c());

    // Start from the full picture, as the page does when it is wiped.
    QImage wiped = full;
    QPainter painter(&wiped);
    clearRadarChart(painter, title);
    painter.end();

    // Rows 0 to 49, the title band, stay identical pixel for pixel.
    QCOMPARE(wiped.copy(0, 0, 500, 50), full.copy(0, 0, 500, 50));
    // Every pixel below the title band is white again.
    QCOMPARE(inkBox(wiped, QRect(0, 50, 500, 450)), QRect());
}

void TestRadarChart::scaleLabelText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Whole numbers have no decimals in any locale; only halves show the locale's decimal
    // separator.
    QTest::newRow("whole number without decimals") << 4.0 << english << QStringLiteral("4");
    QTest::newRow("half with a decimal point") << 3.5 << english << QStringLiteral("3.5");
    QTest::newRow("smallest label") << 0.5 << english << QStringLiteral("0.5");
    QTest::newRow("half with a decimal comma") << 3.5 << german << QStringLiteral("3,5");
    QTest::newRow("whole number with a decimal comma") << 2.0 << german << QStringLiteral("2");
}

void TestRadarChart::scaleLabelText()
{
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(RadarChart::scaleLabelText(value, locale), text);
}

void TestRadarChart::decimalCommaReachesTheScaleLabels()
{
    // Both pictures use the same scores and title, so any difference in the pixels comes from the
    // locale.
    const CategoryScores scores{2.9, 2.2, 1.0, 1.4};
    const QImage point = renderRadarChart(scores, QStringLiteral("T"), QLocale(QLocale::English));
    const QImage comma = renderRadarChart(scores, QStringLiteral("T"), QLocale(QLocale::German));

    // Only the half-point labels (3.5, 2.5, 1.5, 0.5, at radii 140, 100, 60
    // and 20) differ, right of the vertical axis beside their ring's top vertex.
    const QRect differences = [&] {
        QRect box;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                if (point.pixel(x, y) != comma.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }();
    QVERIFY(!differences.isEmpty());
    QVERIFY(differences.left() >= 255);
    QVERIFY(differences.right() < 290);
    // The 3.5 label is centred at y = 110 and the 0.5 label at y = 230; both bounds allow 10
    // pixels beyond those centre lines.
    QVERIFY(differences.top() >= 250 - 140 - 10);
    QVERIFY(differences.bottom() <= 250 - 20 + 10);
}

void TestRadarChart::scoresOutsideTheScaleStayOnTheChart_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("distance");

    // 40 pixels per point. Scores are clamped to 0..4 points, so the distance stays in 0..160, and
    // NaN gives 0.
    QTest::newRow("0 points: the centre") << 0.0 << 0;
    QTest::newRow("half a point: the first ring") << 0.5 << 20;
    // 2.9 x 40 = 116.
    QTest::newRow("2.9 points") << 2.9 << 116;
    QTest::newRow("4 points: the outer ring") << 4.0 << 160;
    QTest::newRow("negative points stay at the centre") << -2.0 << 0;
    QTest::newRow("above 4 points stays on the outer ring") << 5.0 << 160;
    QTest::newRow("not a number stays at the centre") << std::nan("") << 0;
}

void TestRadarChart::scoresOutsideTheScaleStayOnTheChart()
{
    QFETCH(double, score);
    QFETCH(int, distance);
    QCOMPARE(vertexDistance(score), distance);
}

void TestRadarChart::smallScorecardScores_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<double>("financial");
    QTest::addColumn<double>("technical");
    QTest::addColumn<double>("institutional");
    QTest::addColumn<double>("social");

    // Maxima of the small items: 5, except item 12 (4), 13 (3), 20 (3), 21 (2), 22 (3).
    QTest::newRow("all items at their maximum: every score 4")
        << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 5, 5, 5, 5, 5, 5, 3, 2, 3} << 4.0
        << 4.0 << 4.0 << 4.0;
    QTest::newRow("all items at 0 points: no scores left over from a big scorecard")
        << QList<int>(22, 0) << 0.0 << 0.0 << 0.0 << 0.0;
    // Each item on the 4-point scale is points x 4 / maximum.
    QTest::newRow("items of different maxima put on the 4-point scale")
        << QList<int>{5, 4, 3, 2, 1, 0, 5, 0, 5, 0, 5, 2, 3, 0, 5, 1, 2, 3, 4, 2, 1, 3}
        // items 1, 3, 4, 5, 6, 7, 8, 11, 12
        << (4 + 2.4 + 1.6 + 0.8 + 0 + 4 + 0 + 4 + 2) / 9
        // items 2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 20, 21
        << (3.2 + 2.4 + 0.8 + 4 + 0 + 4 + 0 + 4 + 4 + 0 + 8.0 / 3 + 2) / 12
        // items 15, 16
        << (4 + 0.8) / 2
        // items 17, 18, 19, 22
        << (1.6 + 2.4 + 3.2 + 4) / 4;
    // Item 13 (5 of 3) and item 21 (4 of 2) are both capped at 4. Both are among the 12 Technical
    // items, and no other category holds them.
    QTest::newRow("points above an item's maximum count as 4")
        << itemPoints(22, {{13, 5}, {21, 4}}) << 0.0 << (4.0 + 4.0) / 12 << 0.0 << 0.0;
}

void TestRadarChart::smallScorecardScores()
{
    QFETCH(QList<int>, points);
    QFETCH(double, financial);
    QFETCH(double, technical);
    QFETCH(double, institutional);
    QFETCH(double, social);

    ScorecardDocument document;
    // A big scorecard drawn before leaves its scores behind.
    bigScorecardScores(document, QList<int>(25, 4));

    ScorecardFileContents contents = emptyFileContents(
        QString::fromLatin1(SmallMunicipality),
        {QStringLiteral("Small Test Town"), QString(), QString(), QStringList(4, QString())});
    int total = 0;
    for (int value : points)
        total += value;
    // The file's points are the item points in order, followed by their total as the last entry.
    contents.points = points;
    contents.points.append(total);
    document.applyFile(contents);

    const CategoryScores scores = document.categoryScores();
    // QCOMPARE on doubles allows for rounding, so a sum taken in another order still matches.
    QCOMPARE(scores.financial, financial);
    QCOMPARE(scores.technical, technical);
    QCOMPARE(scores.institutional, institutional);
    QCOMPARE(scores.social, social);
}

// QTEST_MAIN creates the application and runs every private slot.
QTEST_MAIN(TestRadarChart)
#include "tst_radarchart.moc"
