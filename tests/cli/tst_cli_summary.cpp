// Tests of quorval-cli summary: its CSV records and their quoting, the
// statistics, the JSON, wrong usage and an output that cannot be written.
#include "Catalogue.h"
#include "CliTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The CSV item columns: the points of the answered items by item number;
// unanswered items and the items a small scorecard lacks are empty.
QByteArray itemColumns(std::initializer_list<std::pair<int, int>> points)
{
    // Builds the 25 item cells of a CSV record, item n going to index n - 1; cells not listed stay
    // empty, so the join always gives 24 commas. For example {{1, 4}, {2, 3}, {3, 0}} gives
    // "4,3,0" followed by 22 empty cells, and an answered 0 still shows as "0", not as an empty
    // cell.
    QList<QByteArray> columns(25);
    for (const auto &[item, value] : points)
        columns[item - 1] = QByteArray::number(value);
    return columns.join(',');
}

} // namespace

// Each test runs quorval-cli summary through the fixture's run() on scorecards in the fixture's
// folder. It then compares the exit code, stdout and stderr byte for byte, or parses stdout as
// JSON.
class TestCliSummary final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Each name_data slot fills the rows that the slot of the same name is run with once per row,
    // through QFETCH.
    void summaryCsv_data();
    void summaryCsv();
    void summaryCsvQuoting_data();
    void summaryCsvQuoting();
    void summaryStats_data();
    void summaryStats();
    void summaryStatsMedianAsShown();
    void summaryJson();
    void summaryJsonOfRefusedFilesOnly();
    void summaryUsage_data();
    void summaryUsage();
    void summaryReportsAnOutputThatCannotBeWritten();
};

// Writes the shared scorecards (good.sc, stale.sc, small.sc, bad.sc and the others the rows name)
// once, before any test, into the fixture's folder. It stops the whole run if that folder could
// not be made.
void TestCliSummary::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeSharedScorecards();
}

void TestCliSummary::summaryCsv_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("errors");

    // After the 25 item cells come the total, four category shares with two decimals (financial
    // and technical first, then two more) and the answered count: 4 + 3 + 0 = 7, 4 / 10 = 0.40, 3
    // / 14 = 0.214 shown as 0.21, and three items answered.
    const QByteArray good = "good.sc,BigMunicipality,Exampleton,District A,2009/10," +
                            itemColumns({{1, 4}, {2, 3}, {3, 0}}) + ",7,0.40,0.21,0.00,0.00,3\r\n";
    // Financial: 4 points over 10 items; technical: 3 over 14.
    // Item 3 is answered with its 0-point option, the others not at all.
    QTest::newRow("big file, three items answered, one of them with 0 points")
        << QStringList{"good.sc"} << 0 << good << QByteArray();
    // The points follow the ticks: item 5 gets its 4 points, item 6's
    // unticked 4 is gone.
    QTest::newRow("stale big file")
        << QStringList{"stale.sc"} << 0
        << QByteArray("stale.sc,BigMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({{5, 4}}) + ",4,0.40,0.00,0.00,0.00,1\r\n")
        << QByteArray();
    // Item 1 is 4 on the diagram's scale (5 of 5), item 2 2.4 (3 of 5):
    // financial 4 / 9, technical 2.4 / 12.
    QTest::newRow("small file: items 23 to 25 empty")
        << QStringList{"small.sc"} << 0
        << QByteArray("small.sc,SmallMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({{1, 5}, {2, 3}}) + ",8,0.44,0.20,0.00,0.00,2\r\n")
        << QByteArray();
    // The file reads without error, yet every item cell is empty and the total, the shares and the
    // answered count are all zero.
    QTest::newRow("small file: tick without its points dropped")
        << QStringList{"small-stale.sc"} << 0
        << QByteArray("small-stale.sc,SmallMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({}) + ",0,0.00,0.00,0.00,0.00,0\r\n")
        << QByteArray();
    // Points no option offers count in the total, so the row shows them; the
    // item has no chosen option and is not answered.
    QTest::newRow("small file: points without a chosen option shown, not answered")
        << QStringList{"odd.sc"} << 0
        << QByteArray("odd.sc,SmallMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({{2, 999}}) + ",999,0.00,0.33,0.00,0.00,0\r\n")
        << QByteArray();
    // A refused file costs its record and turns the exit code to 1, but the readable files still
    // print. good.sc given twice prints twice, so duplicates are not merged. The errors go to
    // stderr in argument order, each with its file name first.
    QTest::newRow("refused files skipped, order kept")
        << QStringList{"bad.sc", "good.sc", "missing.sc", "good.sc"} << 1 << good + good
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"
                      "missing.sc: No such file or directory\n");
}

void TestCliSummary::summaryCsv()
{
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, errors);

    // The arguments are "summary" followed by the row's files. The whole stdout must be the header
    // and then the records exactly, CRLF endings included.
    const Run result = run(QStringList{"summary"} + files);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, csvHeader() + records);
    QCOMPARE(result.err, errors);
}

void TestCliSummary::summaryCsvQuoting_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("provider"); // Windows-1252 bytes in the file
    QTest::addColumn<QByteArray>("fields");   // UTF-8 bytes in the CSV

    QTest::newRow("plain name") << "plain.sc" << QByteArray("Exampleton")
                                << QByteArray("plain.sc,BigMunicipality,Exampleton,");
    QTest::newRow("comma") << "comma.sc" << QByteArray("Exampleton, North")
                           << QByteArray("comma.sc,BigMunicipality,\"Exampleton, North\",");
    QTest::newRow("quotes doubled")
        << "quote.sc" << QByteArray("The \"Big\" Town")
        << QByteArray("quote.sc,BigMunicipality,\"The \"\"Big\"\" Town\",");
    QTest::newRow("Windows-1252 e acute and euro")
        << "cafe.sc" << QByteArray("Caf\xe9 \x80 5")
        << QByteArray("cafe.sc,BigMunicipality,Caf\xc3\xa9 \xe2\x82\xac 5,");
    QTest::newRow("Windows-1252 inside quotes")
        << "mixed.sc" << QByteArray("Caf\xe9, \"\x80\"")
        << QByteArray("mixed.sc,BigMunicipality,\"Caf\xc3\xa9, \"\"\xe2\x82\xac\"\"\",");
    // The reader takes a CR inside a line as the blank a save would write.
    QTest::newRow("carriage return inside the name")
        << "cr.sc" << QByteArray("Upper\rLower")
        << QByteArray("cr.sc,BigMunicipality,Upper Lower,");
    QTest::newRow("comma in the file name") << "a,b.sc" << QByteArray("Exampleton")
                                            << QByteArray("\"a,b.sc\",BigMunicipality,Exampleton,");
}

void TestCliSummary::summaryCsvQuoting()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, provider);
    QFETCH(QByteArray, fields);

    // Starts from the big template and changes only the provider, so every item stays unanswered.
    // The expected line therefore has only empty item cells and zero totals.
    ScorecardLines file = ScorecardLines::big();
    file.provider = provider;
    write(fileName, file.bytes());

    const Run result = run({"summary", fileName});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    // Only the fields before "District A" differ between rows; the details, the year and the empty
    // items are the same for each file.
    const QByteArray expected = csvHeader() + fields + "District A,2009/10," + itemColumns({}) +
                                ",0,0.00,0.00,0.00,0.00,0\r\n";
    QCOMPARE(result.out, expected);
}

void TestCliSummary::summaryStats_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("exitCode");
    // Each statistics line, cut to its name, its variant and the columns
    // item1, item2, item3, item23, total, financial, answered.
    QTest::addColumn<QList<QByteArray>>("lines");

    // good.sc answers items 1 to 3 (4, 3 and 0 points), stale.sc item 5
    // only, small.sc items 1 and 2 (5 and 3 of 5 points). Unanswered items
    // are not counted, and each variant has rows of its own: item 1 of a
    // small scorecard is worth 5, of a big one 4.
    QTest::newRow("both variants and a refused file")
        << QStringList{"good.sc", "stale.sc", "bad.sc", "small.sc"} << 3 << 1
        << QList<QByteArray>{
               "count,BigMunicipality,1,1,1,0,2,2,2",       "min,BigMunicipality,4,3,0,,4,0.40,1",
               "median,BigMunicipality,4,3,0,,5.50,0.40,2", "max,BigMunicipality,4,3,0,,7,0.40,3",
               "count,SmallMunicipality,1,1,0,,1,1,1",      "min,SmallMunicipality,5,3,,,8,0.44,2",
               "median,SmallMunicipality,5,3,,,8,0.44,2",   "max,SmallMunicipality,5,3,,,8,0.44,2"};
    // Even counts take the mean of the two middle values.
    QTest::newRow("two big files: medians half-way")
        << QStringList{"good.sc", "e1.sc"} << 2 << 0
        << QList<QByteArray>{"count,BigMunicipality,2,2,2,0,2,2,2",
                             "min,BigMunicipality,4,3,0,,7,0.40,3",
                             "median,BigMunicipality,4,3,0.50,,12.50,0.45,4.50",
                             "max,BigMunicipality,4,3,1,,18,0.50,6"};
    // Only small.sc answers items 1 and 2, so their count is 1, but both files count for the
    // total: the median of 0 and 8 is 4, of 0.00 and 0.44 is 0.22, and of 0 and 2 answered is 1. A
    // whole median prints with no decimals.
    QTest::newRow("small files only: no item 23, one file with nothing answered")
        << QStringList{"small.sc", "small-stale.sc"} << 2 << 0
        << QList<QByteArray>{
               "count,SmallMunicipality,1,1,0,,2,2,2", "min,SmallMunicipality,5,3,,,0,0.00,0",
               "median,SmallMunicipality,5,3,,,4,0.22,1", "max,SmallMunicipality,5,3,,,8,0.44,2"};
    // bad.sc is refused, so the output holds the header alone, with no records and no statistics,
    // and the exit code is 1.
    QTest::newRow("no file read: no statistics")
        << QStringList{"bad.sc"} << 0 << 1 << QList<QByteArray>();
}

void TestCliSummary::summaryStats()
{
    QFETCH(QStringList, files);
    QFETCH(int, records);
    QFETCH(int, exitCode);
    QFETCH(QList<QByteArray>, lines);

    // The lines are expected in this order: the header, one record per readable file, then the
    // count, min, median and max lines for each variant.
    const Run result = run(QStringList{"summary", "--stats"} + files);
    QCOMPARE(result.exitCode, exitCode);
    QList<QByteArray> out = result.out.split('\n');
    // The text ends with '\n', so the split leaves an empty last piece, and taking it off checks
    // that ending.
    QCOMPARE(out.takeLast(), QByteArray());           // the output ends with a line end
    QCOMPARE(out.size(), 1 + records + lines.size()); // the header, records, statistics
    QList<QByteArray> shown;
    // Skips the header and the records; what remains are the statistics lines, each with the
    // statistic's name in column 0 and the variant in column 1.
    for (QByteArray line : out.mid(1 + records)) {
        // Splitting on '\n' leaves the '\r' of each CRLF line ending, so it must be there and is
        // cut off before the columns are split.
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
        const QList<QByteArray> columns = line.split(',');
        // 36 columns: the five text columns, 25 items (columns 5 to 29), the total (30), the four
        // category shares (31 to 34) and the answered count (35).
        QCOMPARE(columns.size(), 36);
        // The other text columns have nothing to count.
        QCOMPARE(columns.mid(2, 3), QList<QByteArray>(3));
        // Keeps the columns the expected lines name: 5, 6 and 7 for items 1 to 3, 27 for item 23,
        // 30 for the total, 31 for financial and 35 for answered.
        shown.append(QList<QByteArray>{columns.at(0), columns.at(1), columns.at(5), columns.at(6),
                                       columns.at(7), columns.at(27), columns.at(30),
                                       columns.at(31), columns.at(35)}
                         .join(','));
    }
    QCOMPARE(shown, lines);
}

// A median half-way between two shown values rounds as a spreadsheet shows
// it: the technical scores 0.14 (2/14) and 0.21 (3/14) have the median 0.18,
// where the binary 0.175 would print as 0.17.
void TestCliSummary::summaryStatsMedianAsShown()
{
    // items[1] is item 2 of the big catalogue. The option worth each number of points is looked
    // up, so the test does not depend on where that option sits in the list.
    const CatalogueItem &item2 = bigMunicipalityCatalogue().items[1];
    QStringList files;
    for (const int points : {2, 3}) {
        const auto option = std::find_if(item2.options.begin(), item2.options.end(),
                                         [&](const auto &o) { return o.points == points; });
        QVERIFY(option != item2.options.end());
        ScorecardLines file = ScorecardLines::big();
        // Option numbers count from 1, hence the index plus one; the points are passed as well, so
        // the tick and the points agree.
        file.choose(2, int(option - item2.options.begin()) + 1, points);
        files.append(QStringLiteral("technical%1.sc").arg(points));
        write(files.last(), file.bytes());
    }
    const Run result = run(QStringList{"summary", "--stats"} + files);
    QCOMPARE(result.exitCode, 0);
    const QList<QByteArray> lines = result.out.split('\n');
    const auto technical = [&](int line) { return lines.at(line).split(',').at(32); };
    QCOMPARE(technical(1), QByteArray("0.14"));
    QCOMPARE(technical(2), QByteArray("0.21"));
    QVERIFY(lines.at(5).startsWith("median,"));
    QCOMPARE(technical(5), QByteArray("0.18"));
}

void TestCliSummary::summaryJson()
{
    // One big file with a provider made of Windows-1252 bytes, item 4 ticked at its second option
    // worth 3 points, and a comment with quotes on item 4 (comments[3]).
    ScorecardLines named = ScorecardLines::big();
    named.provider = "Caf\xe9, \"\x80\"";
    named.choose(4, 2, 3);
    named.comments[3] = "Meters \"mostly\" read";
    write(QStringLiteral("named.sc"), named.bytes());

    // bad.sc sits between readable files, so the exit code is 1 and its error goes to stderr,
    // while stdout must still hold a whole JSON array.
    const Run result =
        run({"summary", "--format", "json", "named.sc", "bad.sc", "small.sc", "stale.sc"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    // A default QJsonParseError carries the no-error message, so equal strings mean the parse
    // succeeded; on failure the comparison also shows the parser's message.
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QVERIFY(document.isArray());
    const QJsonArray records = document.array();
    // Three records in argument order (named, small, stale), since the refused file is left out.
    QCOMPARE(records.size(), 3);

    const QJsonObject big = records.at(0).toObject();
    // QJsonObject lists its keys sorted, so this checks the exact set of keys a record has, with
    // none missing and none extra.
    QCOMPARE(big.keys(), QStringList({"answered", "categories", "contacts", "details", "file",
                                      "items", "provider", "total", "variant", "year"}));
    QCOMPARE(big.value("file").toString(), QStringLiteral("named.sc"));
    QCOMPARE(big.value("variant").toString(), QStringLiteral("BigMunicipality"));
    QCOMPARE(big.value("provider").toString(), QStringLiteral("Caf\u00e9, \"\u20ac\""));
    QCOMPARE(big.value("details").toString(), QStringLiteral("District A"));
    QCOMPARE(big.value("year").toString(), QStringLiteral("2009/10"));
    QCOMPARE(big.value("contacts").toArray(),
             QJsonArray({"A. N. Assessor", "012 345 6789", "", "assessor@example.org"}));
    QCOMPARE(big.value("total").toInt(), 3);
    QCOMPARE(big.value("answered").toInt(), 1);
    const QJsonObject categories = big.value("categories").toObject();
    QCOMPARE(categories.keys(), QStringList({"financial", "institutional", "social", "technical"}));
    QCOMPARE(categories.value("financial").toDouble(), 0.3);
    // As the CSV shows it: 3 / 14 with two decimals.
    QCOMPARE(categories.value("technical").toDouble(), 0.21);
    QCOMPARE(categories.value("institutional").toDouble(), 0.0);

    const QJsonArray items = big.value("items").toArray();
    // A big record lists all 25 items, answered or not, while a small one lists its 22.
    QCOMPARE(items.size(), 25);
    const QJsonObject item4 = items.at(3).toObject();
    QCOMPARE(item4.keys(),
             QStringList({"comment", "description", "maxPoints", "number", "points", "selected"}));
    QCOMPARE(item4.value("number").toInt(), 4);
    QCOMPARE(item4.value("description").toString(),
             QStringLiteral("Non Residential Meters (Commercial, Industrial and Institutional)"));
    QCOMPARE(item4.value("maxPoints").toInt(), 4);
    QCOMPARE(item4.value("points").toInt(), 3);
    QCOMPARE(item4.value("selected").toInt(), 2);
    QCOMPARE(item4.value("comment").toString(), QStringLiteral("Meters \"mostly\" read"));
    const QJsonObject item5 = items.at(4).toObject();
    QCOMPARE(item5.value("number").toInt(), 5);
    // An unanswered item has null for both its option and its points, not 0, which sets it apart
    // from an answered 0-point option.
    QVERIFY(item5.value("selected").isNull());
    QVERIFY(item5.value("points").isNull());

    const QJsonObject small = records.at(1).toObject();
    QCOMPARE(small.value("variant").toString(), QStringLiteral("SmallMunicipality"));
    const QJsonArray smallItems = small.value("items").toArray();
    QCOMPARE(smallItems.size(), 22);
    // Item 2 of the small file ticks option 3; its maxPoints is 5, the small catalogue's value.
    QCOMPARE(smallItems.at(1).toObject().value("selected").toInt(), 3);
    QCOMPARE(smallItems.at(1).toObject().value("maxPoints").toInt(), 5);
    QCOMPARE(smallItems.at(21).toObject().value("number").toInt(), 22);
    QCOMPARE(small.value("total").toInt(), 8);

    // The stale file's points follow its tick.
    const QJsonObject stale = records.at(2).toObject();
    // Item 5 (index 4) keeps the 4 points of its ticked first option, and the file's total equals
    // them.
    QCOMPARE(stale.value("items").toArray().at(4).toObject().value("points").toInt(), 4);
    QCOMPARE(stale.value("items").toArray().at(4).toObject().value("selected").toInt(), 1);
    QCOMPARE(stale.value("total").toInt(), 4);

    // Points without a chosen option are points, as in the CSV.
    const QJsonObject odd =
        QJsonDocument::fromJson(run({"summary", "--format", "json", "odd.sc"}).out)
            .array()
            .at(0)
            .toObject();
    // The 999 points show with a null option, and the item does not raise the answered count.
    const QJsonObject oddItem2 = odd.value("items").toArray().at(1).toObject();
    QCOMPARE(oddItem2.value("points").toInt(), 999);
    QVERIFY(oddItem2.value("selected").isNull());
    QCOMPARE(odd.value("answered").toInt(), 0);
}

void TestCliSummary::summaryJsonOfRefusedFilesOnly()
{
    // Both files are refused: one cannot be read as a scorecard and the other does not exist.
    const Run result = run({"summary", "--format", "json", "bad.sc", "missing.sc"});
    QCOMPARE(result.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QVERIFY(document.isArray());
    // Even with nothing read, stdout is a parseable empty array and not empty text, while the exit
    // code still reports the refused files.
    QCOMPARE(document.array().size(), 0);
}

void TestCliSummary::summaryUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstError");

    // Each row is a usage error: the exit code is 2 and nothing is written to stdout.
    QTest::newRow("unknown format")
        << QStringList{"summary", "--format", "xml", "good.sc"}
        << QByteArray("quorval-cli summary: unknown format 'xml': use csv or json");
    QTest::newRow("statistics in JSON")
        << QStringList{"summary", "--format", "json", "--stats", "good.sc"}
        << QByteArray("quorval-cli summary: --stats goes with CSV and workbooks, not JSON");
    QTest::newRow("no file") << QStringList{"summary", "--stats"}
                             << QByteArray("quorval-cli summary: no file given");
    // The option is the last argument, so the parser finds no value for it.
    QTest::newRow("format without value")
        << QStringList{"summary", "--format"}
        << QByteArray("quorval-cli summary: Missing value after '--format'.");
}

void TestCliSummary::summaryUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstError);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // Only the first stderr line is compared, so any lines printed after the error are not
    // checked.
    QCOMPARE(result.err.split('\n').first(), firstError);
}

void TestCliSummary::summaryReportsAnOutputThatCannotBeWritten()
{
    // A device that is always full, made in the test's own folder.
    const QString full = path(QStringLiteral("full"));
    // makedev(1, 7) is the Linux full device, on which every write fails with "no space left". A
    // node left by an earlier run is reused; making one usually needs root, so the test is skipped
    // when that fails.
    if (!QFile::exists(full) &&
        ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP("No device node can be made here (needs root)");
    // With the device passed to run as its third argument and the system environment kept, both
    // records are read but cannot be written. The tool must then exit with 1 and name the write
    // failure on stderr.
    const Run result =
        run({"summary", "good.sc", "small.sc"}, QProcessEnvironment::systemEnvironment(), full);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith("quorval-cli: cannot write the output: "), result.err);
}

// QTEST_MAIN provides main() for this test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file and not in a header.
QTEST_MAIN(TestCliSummary)
#include "tst_cli_summary.moc"
