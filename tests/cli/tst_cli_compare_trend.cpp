// Tests of quorval-cli compare and trend: two assessments side by side as a
// table, a picture and a report, years of one provider as a table and charts,
// and the files they refuse.
#include "CliTest.h"
#include "RadarChart.h"
#include "ScorecardDocument.h"
#include "TrendChart.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

// Runs the command-line tool's compare and trend subcommands and checks their output against
// scorecards that initTestCase writes once into the shared temporary folder. Each test calls run
// with the arguments, then checks the exit code, standard error and standard output, or reads back
// the file named by -o as an image, SVG, JSON or extracted PDF text. The picture and chart checks
// get their pixel positions from RadarChart and TrendChart, so they follow the program's own
// geometry rather than fixed coordinates. The failure rows also confirm that a refused command
// prints nothing on standard output, leaves no output file and keeps a named pipe a pipe.
// initTestCase must run first, since every test reads the files it writes.
class TestCliCompareTrend final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void compareCsv_data();
    void compareCsv();
    void compareJson();
    void compareDiagram();
    void compareReport();
    void compareAndTrendFailures_data();
    void compareAndTrendFailures();
    void trend();
    void trendCharts();
};

// Writes the shared scorecards, plus other.sc: a big scorecard that differs only in its provider,
// for the trend row that mixes providers.
void TestCliCompareTrend::initTestCase()
{
    // Every file below is written into and read from the temporary folder, so nothing else can
    // work if it was not made.
    QVERIFY(m_dir.isValid());
    writeSharedScorecards();
    ScorecardLines other = ScorecardLines::big();
    other.provider = "Othertown";
    write(QStringLiteral("other.sc"), other.bytes());
}

// Each row gives the two files, the number of data rows expected after the header, and lines that
// must each appear exactly once. The row count is the number of items plus six summary rows:
// total, the four categories and items answered.
void TestCliCompareTrend::compareCsv_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<QByteArray>>("lines");

    // Columns are item, description, max, earlier, later, change. An item answered in only one
    // file has an empty change; an item answered in neither has both scores empty. For example,
    // item 19 goes from 4 to 2 for -2, and the total goes from 18 to 25 for +7. Categories have
    // two decimals, and a description with a comma is quoted.
    QTest::newRow("big: new answer, unanswered items, a category that fell")
        << QStringList{"e1.sc", "e2.sc"} << 25 + 6
        << QList<QByteArray>{
               "1,Development of Standard Water Balance,4,4,4,0",
               "2,Pressurised Supply to all consumers 100% of time,4,3,4,+1",
               "4,\"Non Residential Meters (Commercial, Industrial and Institutional)\",4,,3,",
               "5,Effective Billing System including Informative Billing,4,,,",
               "19,Regulations and Bylaws,4,4,2,-2",
               "total,Total,100,18,25,+7",
               "financial,Financial,4.00,0.50,0.80,+0.30",
               "technical,Technical,4.00,0.29,0.57,+0.28",
               "institutional,Institutional,4.00,2.67,2.00,-0.67",
               "social,Social,4.00,0.40,1.40,+1.00",
               "answered,Items answered,25,6,8,+2"};
    // The small variant has 22 items and its own maxima, such as 5 for item 1 and 3 for item 22. A
    // total that stays at 7 shows its change as a bare 0, with no sign.
    QTest::newRow("small: other maxima, 22 items")
        << QStringList{"s1.sc", "s2.sc"} << 22 + 6
        << QList<QByteArray>{
               "1,Development of Standard Water Balance,5,5,4,-1",
               "22,Retrofit Internal Plumbing in Public Buildings & Indigent Properties,3,2,3,+1",
               "21,Rainwater Harvesting,2,,,", "total,Total,100,7,7,0",
               "answered,Items answered,22,2,2,0"};
    // A file compared with itself shows 0 on item rows and 0.00 on category rows, never a signed
    // zero.
    QTest::newRow("the same file twice: no change anywhere")
        << QStringList{"e1.sc", "e1.sc"} << 25 + 6
        << QList<QByteArray>{"2,Pressurised Supply to all consumers 100% of time,4,3,3,0",
                             "institutional,Institutional,4.00,2.67,2.67,0.00"};
}

void TestCliCompareTrend::compareCsv()
{
    QFETCH(QStringList, files);
    QFETCH(int, rows);
    QFETCH(QList<QByteArray>, lines);

    const Run result = run(QStringList{"compare"} + files);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Splitting on LF alone leaves the CR at the end of each line, and leaves an empty last
    // element after the final line ending.
    QList<QByteArray> out = result.out.split('\n');
    QCOMPARE(out.takeLast(), QByteArray()); // every line ends in CR LF
    // One header line, then the data rows.
    QCOMPARE(out.size(), 1 + rows);
    QCOMPARE(out.first(), QByteArray("item,description,max,earlier,later,change\r"));
    // The CR is appended so each expected line must match a whole line. Counting instead of
    // searching also rejects a line that appears twice.
    for (const QByteArray &line : lines)
        QVERIFY2(out.count(line + '\r') == 1, line.constData());
}

void TestCliCompareTrend::compareJson()
{
    // With --format json and no -o, the comparison goes to standard output.
    const Run result = run({"compare", "--format", "json", "e1.sc", "e2.sc"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(result.out, &error).object();
    // An error string equal to that of a default QJsonParseError means the parse succeeded, and a
    // failure still prints the parser's message.
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    // The earlier and later objects each hold the assessment's year and the file name as it was
    // given on the command line.
    QCOMPARE(object.value("earlier").toObject().value("year").toString(),
             QStringLiteral("2009/10"));
    QCOMPARE(object.value("later").toObject().value("file").toString(), QStringLiteral("e2.sc"));
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), 25);
    // Items come in item order, so index 3 is item 4. It was not answered in the earlier file, so
    // earlier and change are null while later is 3.
    const QJsonObject item4 = items.at(3).toObject();
    QCOMPARE(item4.value("item").toInt(), 4);
    QVERIFY(item4.value("earlier").isNull());
    QCOMPARE(item4.value("later").toInt(), 3);
    QVERIFY(item4.value("change").isNull());
    // Index 18 is item 19, with the same -2 change as in the CSV.
    QCOMPARE(items.at(18).toObject().value("change").toInt(), -2);
    // The words of a description, without the blank some end in.
    QCOMPARE(items.at(11).toObject().value("description").toString(),
             QStringLiteral("Active Leakage Control"));
    // A category change is the same two-place figure as in the CSV. Total and answered are whole
    // numbers.
    QCOMPARE(object.value("institutional").toObject().value("change").toDouble(), -0.67);
    QCOMPARE(object.value("total").toObject().value("change").toInt(), 7);
    QCOMPARE(object.value("answered").toObject().value("later").toInt(), 8);
}

void TestCliCompareTrend::compareDiagram()
{
    // A .png output makes compare draw its radar picture instead of a table.
    const Run result = run({"compare", "e1.sc", "e2.sc", "-o", "both.png"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Converting to RGB32 makes pixel() return opaque values that compare directly with qRgb,
    // whatever format the file was saved in.
    const QImage image =
        QImage(path(QStringLiteral("both.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(500, 500));

    // Both files are opened the same way the tool opens them, so radarGeometry gives the vertices
    // the tool drew.
    ScorecardDocument earlier;
    ScorecardDocument later;
    QVERIFY(openAsTheProgramDoes(path(QStringLiteral("e1.sc")), earlier));
    QVERIFY(openAsTheProgramDoes(path(QStringLiteral("e2.sc")), later));
    const RadarPolygon before = RadarChart::radarGeometry(earlier.categoryScores()).data;
    const RadarPolygon after = RadarChart::radarGeometry(later.categoryScores()).data;
    // The earlier assessment is drawn as a blue outline and the later one as a red fill.
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // The earlier outline runs through its four vertices; the later polygon
    // is filled along each axis halfway out to its vertex, where no outline
    // crosses the axis.
    const QPoint centre(RadarChart::Centre, RadarChart::Centre);
    for (int i = 0; i < 4; ++i) {
        const QPoint vertex = before[std::size_t(i)];
        QVERIFY2(image.pixel(vertex) == blue,
                 qPrintable(QStringLiteral("earlier vertex %1 at %2,%3 is %4")
                                .arg(i)
                                .arg(vertex.x())
                                .arg(vertex.y())
                                .arg(QColor(image.pixel(vertex)).name())));
        // Halfway from the centre toward the later vertex. For example, a vertex 80 pixels right
        // of the centre gives a point 40 pixels right of it, inside the fill and clear of any
        // outline on that axis.
        const QPoint halfway = centre + (after[std::size_t(i)] - centre) / 2;
        QVERIFY2(image.pixel(halfway) == red,
                 qPrintable(QStringLiteral("later polygon %1 at %2,%3 is %4")
                                .arg(i)
                                .arg(halfway.x())
                                .arg(halfway.y())
                                .arg(QColor(image.pixel(halfway)).name())));
    }
    // The earlier institutional vertex (2.67) lies outside the later one (2.00).
    QVERIFY(before[3].y() > after[3].y() + 2);
    // The legend: a blue outlined mark for 2009/10, a red one for 2010/11.
    const std::array<QRect, 2> marks = RadarChart::legendSwatches();
    // The earlier swatch is only outlined, so its corner is blue and its middle white. The later
    // swatch is filled red.
    QCOMPARE(image.pixel(marks[0].topLeft()), blue);
    QCOMPARE(image.pixel(marks[0].center()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(marks[1].center()), red);

    // A BMP of the same picture.
    QCOMPARE(run({"compare", "e1.sc", "e2.sc", "-o", "both.bmp"}).exitCode, 0);
    QCOMPARE(QImage(path(QStringLiteral("both.bmp"))).convertToFormat(QImage::Format_RGB32), image);
}

void TestCliCompareTrend::compareReport()
{
    // The checks below read the PDF as text; this skips the test where that cannot be done.
    SKIP_WITHOUT_PDFTOTEXT();
    const Run result = run({"compare", "e1.sc", "e2.sc", "-o", "changes.pdf"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // All extracted text in one string, so the checks can search for whole phrases across the
    // layout.
    const QString text = pdf(QStringLiteral("changes.pdf")).joined();
    QVERIFY2(text.contains(QStringLiteral("Earlier assessment: 2009/10: 18 of 100 points, 6 of "
                                          "25 items answered")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("2009/10 2010/11"))); // the legend
    // Rows that went down carry the mark; the others do not.
    QVERIFY(text.contains(QStringLiteral("19 Regulations and Bylaws 4 4 2 \u25BC -2")));
    QVERIFY(text.contains(QStringLiteral("Institutional 4.00 2.67 2.00 \u25BC -0.67")));
    QVERIFY(text.contains(
        QStringLiteral("2 Pressurised Supply to all consumers 100% of time 4 3 4 +1")));
    // Exactly two rows went down, item 19 and Institutional, so the mark appears exactly twice.
    QCOMPARE(text.count(QStringLiteral("\u25BC")), 2);
    QVERIFY(text.contains(QStringLiteral("Total 100 18 25 +7")));
}

void TestCliCompareTrend::compareAndTrendFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    // Exit code 1 means an input or output was refused, and 2 means the command line itself was
    // wrong. The variants are checked before any output is written.
    QTest::newRow("compare: different variants")
        << QStringList{"compare", "e1.sc", "s2.sc", "-o", "mixed.pdf"} << 1
        << QByteArray("quorval-cli compare: e1.sc is a BigMunicipality scorecard and s2.sc a "
                      "SmallMunicipality one; only scorecards of the same variant can be "
                      "compared\n");
    // A file that does not parse is reported as the file name and the parser's message, the same
    // words check prints.
    QTest::newRow("compare: refused file, as check reports it")
        << QStringList{"compare", "bad.sc", "e2.sc", "-o", "refused.png"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    // Both files are read and each refusal is reported in argument order: a parse error for one
    // and the system's message for the file that is not there.
    QTest::newRow("compare: both refused")
        << QStringList{"compare", "bad.sc", "missing.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"
                      "missing.sc: No such file or directory\n");
    // A usage error adds a line pointing to the subcommand's help.
    QTest::newRow("compare: one file")
        << QStringList{"compare", "e1.sc"} << 2
        << QByteArray("quorval-cli compare: give two files: EARLIER and LATER\n"
                      "Try 'quorval-cli compare --help' for more information.\n");
    QTest::newRow("compare: output of no known kind")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "both.svg"} << 2
        << QByteArray("quorval-cli compare: the output must end in .png, .bmp, .pdf, .csv, "
                      ".json or .xlsx\nTry 'quorval-cli compare --help' for more information.\n");
    // pipe.png is a FIFO that the test method makes before running. The tool refuses any output
    // that is not a regular file.
    QTest::newRow("compare: output onto a pipe")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "pipe.png"} << 1
        << QByteArray("pipe.png: it is not a regular file\n");
    // An empty expected text means only that exactly one line of error is printed, since its words
    // come from the system.
    QTest::newRow("compare: output in a missing folder")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "nowhere/both.pdf"} << 1 << QByteArray();
    // The providers are listed quoted, in the order their files were given.
    QTest::newRow("trend: another provider")
        << QStringList{"trend", "e1.sc", "other.sc", "e3.sc", "-o", "mixed.png"} << 1
        << QByteArray("quorval-cli trend: the files are of more than one provider: "
                      "\"Exampleton\", \"Othertown\"\n");
    // s1.sc is of the same provider, but of the small variant.
    QTest::newRow("trend: both variants, no table")
        << QStringList{"trend", "e1.sc", "s1.sc", "e2.sc"} << 1
        << QByteArray("quorval-cli trend: the files are of more than one variant: "
                      "BigMunicipality: e1.sc, e2.sc; SmallMunicipality: s1.sc; only scorecards "
                      "of the same variant make a trend\n");
    // After five names a variant's list is cut short with a count: six big files show five names
    // and "and 1 more". Repeated files are listed each time, and the .svg output, which trend
    // accepts, does not change the refusal.
    QTest::newRow("trend: both variants among many files, no chart")
        << QStringList{"trend", "s1.sc", "e1.sc", "e2.sc", "e3.sc",    "e1.sc",
                       "e2.sc", "e3.sc", "s2.sc", "-o",    "mixed.svg"}
        << 1
        << QByteArray("quorval-cli trend: the files are of more than one variant: "
                      "BigMunicipality: e1.sc, e2.sc, e3.sc, e1.sc, e2.sc and 1 more; "
                      "SmallMunicipality: s1.sc, s2.sc; only scorecards of the same variant "
                      "make a trend\n");
    QTest::newRow("trend: refused file, no table")
        << QStringList{"trend", "e1.sc", "bad.sc", "e2.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    QTest::newRow("trend: refused file, no chart")
        << QStringList{"trend", "e1.sc", "short.sc", "-o", "short.svg"} << 1
        << QByteArray("short.sc: line 202: '''' is not a valid integer value (the file ends at "
                      "line 201)\n");
    // trend accepts .svg but not .bmp, the reverse of compare.
    QTest::newRow("trend: output of no known kind")
        << QStringList{"trend", "e1.sc", "-o", "trend.bmp"} << 2
        << QByteArray("quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or "
                      ".xlsx\nTry 'quorval-cli trend --help' for more information.\n");
    QTest::newRow("trend: no file")
        << QStringList{"trend"} << 2
        << QByteArray("quorval-cli trend: no file given\n"
                      "Try 'quorval-cli trend --help' for more information.\n");
    QTest::newRow("trend: chart onto a pipe")
        << QStringList{"trend", "e1.sc", "-o", "pipe.png"} << 1
        << QByteArray("pipe.png: it is not a regular file\n");
}

void TestCliCompareTrend::compareAndTrendFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    // The FIFO is made on the first row that needs it and kept for the rows after; mkfifo returns
    // 0 on success.
    const QString pipe = path(QStringLiteral("pipe.png"));
    if (!QFileInfo::exists(pipe))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    if (errors.isEmpty())
        QCOMPARE(result.err.count('\n'), 1);
    else
        QCOMPARE(result.err, errors);
    // No failing command prints anything on standard output.
    QCOMPARE(result.out, QByteArray());
    // The subcommand always comes first, so a real -o is at an index above 0, and -1 means no -o
    // was given. For the pipe, existence proves nothing, so the check is left to the line below.
    const qsizetype o = arguments.indexOf(QStringLiteral("-o"));
    if (o > 0 && arguments.at(o + 1) != QLatin1String("pipe.png"))
        QVERIFY(!QFileInfo::exists(path(arguments.at(o + 1))));
    // After every row the pipe is still not a regular file, so the tool neither replaced it nor
    // wrote a file in its place.
    QVERIFY(!QFileInfo(pipe).isFile());
}

void TestCliCompareTrend::trend()
{
    // Given out of order; the last year's name has blanks around it. A year
    // without a number comes before every dated one.
    write(QStringLiteral("undated.sc"),
          contents(QStringLiteral("e2.sc")).replace("\r\n2010/11\r\n", "\r\nnot known\r\n"));
    // The files come out of year order; the output is sorted, with the undated file first.
    const Run result = run({"trend", "e2.sc", "e3.sc", "undated.sc", "e1.sc"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // The undated row has e2.sc's scores, since undated.sc is a copy of it with only the year
    // changed.
    QCOMPARE(result.out,
             QByteArray("year,total,financial,technical,institutional,social,answered\r\n"
                        "not known,25,0.80,0.57,2.00,1.40,8\r\n"
                        "2009/10,18,0.50,0.29,2.67,0.40,6\r\n"
                        "2010/11,25,0.80,0.57,2.00,1.40,8\r\n"
                        "2011/12,100,4.00,4.00,4.00,4.00,25\r\n"));
}

void TestCliCompareTrend::trendCharts()
{
    // Three years, given out of order.
    QCOMPARE(run({"trend", "e2.sc", "e3.sc", "e1.sc", "-o", "trend.png"}).exitCode, 0);
    const QImage image = QImage(path(QStringLiteral("trend.png")));
    QCOMPARE(image.size(), QSize(TrendChart::Width, TrendChart::Height));
    // A mark of the total (black, drawn over the others) for each year, left
    // to right; a category's mark in its colour.
    const int totals[3] = {18, 25, 100};
    for (int i = 0; i < 3; ++i) {
        // pointX takes the point's index and the number of points. Series 0 of valueY is the total
        // here.
        const QPoint total(TrendChart::pointX(i, 3), TrendChart::valueY(0, totals[i]));
        QCOMPARE(QColor(image.pixel(total)), QColor(Qt::black));
    }
    // Series 4 holds the social score, 1.40 in the middle year.
    const QPoint social(TrendChart::pointX(1, 3), TrendChart::valueY(4, 1.4));
    QCOMPARE(QColor(image.pixel(social)), TrendChart::seriesColour(4));

    // The SVG must be an XML document with an svg element, and its title is the provider name.
    QCOMPARE(run({"trend", "e2.sc", "e1.sc", "-o", "trend.svg"}).exitCode, 0);
    QFile svg(path(QStringLiteral("trend.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray bytes = svg.readAll();
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("<title>Exampleton</title>"));

    // Markup and control characters of a name leave the SVG well-formed.
    ScorecardLines marked = ScorecardLines::big();
    marked.provider = "Water & Sanitation <North>\x1b";
    write(QStringLiteral("marked.sc"), marked.bytes());
    QCOMPARE(run({"trend", "marked.sc", "-o", "marked.svg"}).exitCode, 0);
    QFile markedSvg(path(QStringLiteral("marked.svg")));
    QVERIFY(markedSvg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&markedSvg);
    QStringList texts;
    // Collects the full text of every title and text element, including text inside nested
    // elements.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == u"title" || xml.name() == u"text"))
            texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // After parsing, the markup characters come back as written, and the control character is read
    // back as U+FFFD.
    const QString name = QStringLiteral("Water & Sanitation <North>\uFFFD");
    // The title, then the heading drawn in runs of one font each.
    QCOMPARE(texts.value(0), name);
    // Joined together, the title and then the heading's runs must start with the name twice.
    QVERIFY2(texts.join(QString()).startsWith(name + name),
             qPrintable(texts.join(QLatin1Char('|'))));

    // The PDF is written before the skip, so its exit code is checked even where the text cannot
    // be read.
    QCOMPARE(run({"trend", "e2.sc", "e1.sc", "-o", "trend.pdf"}).exitCode, 0);
    SKIP_WITHOUT_PDFTOTEXT();
    const QString text = pdf(QStringLiteral("trend.pdf")).joined();
    for (const char *label : {"Exampleton", "2009/10", "2010/11", "Total", "Social"})
        QVERIFY2(text.contains(QLatin1String(label)), qPrintable(text));
}

QTEST_MAIN(TestCliCompareTrend)
#include "tst_cli_compare_trend.moc"
