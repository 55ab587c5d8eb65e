// Tests of quorval-cli dashboard: the page's numbers against summary's, the
// escaping of scorecard text, the page's policy that loads nothing, refused
// files and wrong usage.
#include "CliRun.h"
#include "ProgramVersion.h"
#include "ScorecardBasics.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// State values written into the option rows of a scorecard: Selected for a ticked option and
// Unselected for every other. The tests only write and compare these values and never take them
// apart.
constexpr int Selected = 17408;
constexpr int Unselected = 16384;

// A scorecard file as the program writes it: Windows-1252 bytes, CR LF.
struct ScFile
{
    // The defaults make a big scorecard with 26 point lines, 26 comment lines and 150 state rows,
    // every option unticked and every point line "0".
    QByteArray variant = "BigMunicipality";
    QByteArray provider = "Riverbend Local Municipality";
    QByteArray details = "Northern supply zone";
    QByteArray year = "2010";
    QList<QByteArray> points = QList<QByteArray>(26, "0");
    QList<QByteArray> comments = QList<QByteArray>(26, "");
    QList<int> states = QList<int>(150, Unselected);

    // Only the variant name and the lengths of the point and comment lists change (23 each); the
    // 150 state rows stay as they are.
    static ScFile small()
    {
        ScFile file;
        file.variant = "SmallMunicipality";
        file.points = QList<QByteArray>(23, "0");
        file.comments = QList<QByteArray>(23, "");
        return file;
    }

    // Ticks option `option` (from 1) of `item` with the points it gives.
    ScFile &choose(int item, int option, int itemPoints)
    {
        // For example, choose(3, 2, 3) ticks states[firstOptionRow(3)] and writes "3" as item 3's
        // point line. Nothing unticks an option chosen earlier for the same item, so a second call
        // for one item leaves two rows ticked.
        states[firstOptionRow(item) + option - 2] = Selected;
        points[item - 1] = QByteArray::number(itemPoints);
        // Returning *this lets calls chain, as in l1.choose(1, 1, 5).choose(2, 3, 3).
        return *this;
    }

    QByteArray bytes() const
    {
        // The line order is: version text, variant, provider, details, year, four contact lines
        // (the third one blank), then every point line, every comment line and every state row.
        // The byte arrays go out unchanged, with no conversion, so whatever bytes a caller puts in
        // reach the file as they are.
        QList<QByteArray> lines{ProgramVersionText, variant, provider, details, year};
        lines += {"A. N. Assessor", "012 345 6789", "", "assessor@example.org"};
        lines += points;
        lines += comments;
        for (int state : states)
            lines.append(QByteArray::number(state));
        // A CR LF also follows the last state row, so it ends like every other line.
        return lines.join("\r\n") + "\r\n";
    }
};

// A big scorecard whose item k is answered with option `options[k - 1]`
// (0: unanswered); a big item's option n gives 5 - n points.
ScFile bigWith(const QByteArray &provider, const QByteArray &year, const QList<int> &options)
{
    // For example, options {1, 2, 0} give item 1 option 1 with 4 points and item 2 option 2 with 3
    // points, and leave item 3 at "0" with nothing ticked. Option 5 also writes "0", so only the
    // ticked state row tells it apart from an unanswered item.
    ScFile file;
    file.provider = provider;
    file.year = year;
    for (int item = 1; item <= options.size(); ++item) {
        if (options[item - 1] > 0)
            file.choose(item, options[item - 1], 5 - options[item - 1]);
    }
    return file;
}

QString unescaped(QString text)
{
    // The entity &amp; is replaced last, so the text "&amp;lt;" comes back as "&lt;" and not as
    // "<". Replacing &amp; first would turn it into "&lt;" and then into "<".
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// A number cell of the page: its column and value, read back as a reader
// would: data-v when the cell has it, else its text.
struct PageCell
{
    // The cell's data-k attribute, such as "total", "change" or "item12".
    QString key;
    // When the cell has a data-v attribute, even an empty one, this is that value; otherwise it is
    // the text up to the cell's first '<'.
    QString value;
    // The unescaped data-previous attribute, or empty when the cell has none.
    QString previousFile; // of a change
};

// The number cells of every part of the page that names the file it shows:
// the ranking, heat map, years and answers rows, by file.
QMultiMap<QString, PageCell> pageCells(const QString &page)
{
    QMultiMap<QString, PageCell> cells;
    // The backreference closes a match only at the same tag name it opened with. The lazy .*?
    // stops at the first such closing tag, and DotMatchesEverything lets a row span lines.
    // data-file must come right after the tag name, or the row is not seen.
    static const QRegularExpression block(
        QStringLiteral("<(tr|tbody) data-file=\"([^\"]*)\"[^>]*>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    // data-k may follow other attributes, but data-v and data-previous count only when they follow
    // it directly and in that order. Group 2 is the whole data-v attribute and group 3 its value;
    // group 5 is the previous file and group 6 the cell's text.
    static const QRegularExpression cell(
        QStringLiteral("<td[^>]* data-k=\"([^\"]*)\"( data-v=\"([^\"]*)\")?"
                       "( data-previous=\"([^\"]*)\")?[^>]*>([^<]*)"));
    for (auto match = block.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch row = match.next();
        // File names are escaped inside the page's attributes (one test uses a name holding a
        // quote), so they are unescaped here to match the plain names in summary's JSON.
        const QString file = unescaped(row.captured(2));
        for (auto inner = cell.globalMatch(row.captured(3)); inner.hasNext();) {
            const QRegularExpressionMatch c = inner.next();
            // QMultiMap keeps every insert under the same file, because one file has cells in
            // several parts of the page, often with the same key.
            cells.insert(file,
                         {c.captured(1), c.capturedLength(2) > 0 ? c.captured(3) : c.captured(6),
                          unescaped(c.captured(5))});
        }
    }
    return cells;
}

// The elements and attributes the page is made of; anything else came from
// a scorecard's text.
const QSet<QString> &knownElements()
{
    // The set is built once and shared. The escaping test rejects any tag before the page's script
    // whose name is not listed here.
    static const QSet<QString> names{
        "html",   "head",    "meta",    "title",   "style", "body",  "header",  "h1",
        "h2",     "h3",      "h4",      "p",       "nav",   "ul",    "li",      "a",
        "main",   "section", "dl",      "div",     "dt",    "dd",    "figure",  "figcaption",
        "svg",    "desc",    "line",    "text",    "rect",  "path",  "polygon", "polyline",
        "g",      "circle",  "table",   "caption", "thead", "tbody", "tr",      "th",
        "td",     "abbr",    "span",    "label",   "input", "em",    "ol",      "strong",
        "symbol", "use",     "details", "summary"};
    return names;
}

} // namespace

// Every test shares one temporary folder. initTestCase writes the fixture scorecards r1, r2, r3,
// h1, l1, l2 and bad.sc into it once, and later tests read those files and add their own next to
// them.
class TestDashboard final : public QObject
{
    Q_OBJECT

private:
    // This folder holds the fixtures, every page written and the working folder of every run, so
    // the relative names passed to the program resolve here.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A QVERIFY or QCOMPARE failing here records the failure and returns from this helper only;
    // the calling test goes on.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QString read(const QString &name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as an empty string, so a page that was never written
        // fails the caller's contains checks instead of failing here.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    Run run(const QStringList &arguments, const QByteArray &input = QByteArray()) const
    {
        // QUORVAL_CLI is the program's path, fixed when the test is built. Standard input gets
        // `input` and is then closed, so a run that reads --files-from - sees the end of its list.
        // Run::of turns the finished process into the exit code and output bytes that the tests
        // compare.
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(QUORVAL_CLI), arguments);
        process.write(input);
        process.closeWriteChannel();
        return Run::of(process);
    }

private Q_SLOTS:
    // Qt Test calls this once before every other test.
    void initTestCase();

    void numbersEqualSummary();
    void variantsHaveTheirOwnHeatMaps();
    void weakestItems();
    void latestOfEqualYears_data();
    void latestOfEqualYears();
    void scorecardTextIsEscaped_data();
    void scorecardTextIsEscaped();
    void pageLoadsNothing();
    void refusedFilesAreLeftOutAndCounted();
    void usage_data();
    void usage();

    // This test runs a browser and skips when one is not installed.
    void inBrowser();
};

void TestDashboard::initTestCase()
{
    // Creating the temporary folder can fail, and then every path below would be wrong.
    QVERIFY(m_dir.isValid());
    // Riverbend over three years, answers changing and some items left open;
    // Hillcrest once, with blanks around its name; Lakeside a small
    // municipality over two years.
    write(
        QStringLiteral("r1.sc"),
        bigWith("Riverbend Local Municipality", "2009/10", {1, 2, 3, 0, 5, 4, 2, 1, 0, 3}).bytes());
    // Through choose, the three Riverbend point lines add up to 19, 34 and 29, and the 25 answers
    // of option 1 give Hillcrest 25 × 4 = 100.
    write(QStringLiteral("r2.sc"),
          bigWith("Riverbend Local Municipality", "2010/11", {1, 1, 2, 2, 4, 3, 2, 1, 1, 2, 3, 4})
              .bytes());
    ScFile r3 = bigWith("Riverbend Local Municipality", "2011/12",
                        {2, 2, 3, 3, 5, 5, 0, 0, 1, 1, 2, 2, 3, 3, 4});
    r3.comments[0] = "Balance audited by the district";
    write(QStringLiteral("r3.sc"), r3.bytes());
    write(QStringLiteral("h1.sc"),
          bigWith("  Hillcrest Local Municipality ", "2011",
                  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})
              .bytes());
    // The Lakeside scorecards use choose directly: these points are given as written and do not
    // follow the big rule of 5 - option. l1's lines add up to 10 and l2's to 7.
    ScFile l1 = ScFile::small();
    l1.provider = "Lakeside Local Municipality";
    l1.year = "2010";
    l1.choose(1, 1, 5).choose(2, 3, 3).choose(22, 2, 2);
    write(QStringLiteral("l1.sc"), l1.bytes());
    ScFile l2 = ScFile::small();
    l2.provider = "Lakeside Local Municipality";
    l2.year = "2012";
    l2.choose(1, 2, 4).choose(2, 3, 3);
    write(QStringLiteral("l2.sc"), l2.bytes());
    // A sixth point line that is not a number. The refusal tests expect check and dashboard to
    // refuse this file.
    ScFile bad = ScFile();
    bad.points[5] = "x";
    write(QStringLiteral("bad.sc"), bad.bytes());
}

// Every number the page gives for a file is the number summary gives for it:
// ranking, heat maps, years and answers, and each change is the difference
// of two such totals.
void TestDashboard::numbersEqualSummary()
{
    // The list mixes providers and years out of order, so the years order and the ranking order on
    // the page cannot come from the order of the arguments.
    const QStringList files{"r2.sc", "h1.sc", "r1.sc", "l1.sc", "r3.sc", "l2.sc"};
    const Run page = run(QStringList{"dashboard", "-o", "page.html"} + files);
    QCOMPARE(page.exitCode, 0);
    QCOMPARE(page.err, QByteArray());
    // summary gives one JSON record per file, holding file, provider, total, answered, items and
    // categories. The records are keyed by file name to be looked up per cell.
    const Run summary = run(QStringList{"summary", "--format", "json"} + files);
    QCOMPARE(summary.exitCode, 0);
    QMap<QString, QJsonObject> records;
    QSet<QString> providers;
    for (const QJsonValue &value : QJsonDocument::fromJson(summary.out).array()) {
        records.insert(value[QLatin1String("file")].toString(), value.toObject());
        providers.insert(value[QLatin1String("provider")].toString());
    }
    QCOMPARE(records.size(), files.size());

    const QString html = read(QStringLiteral("page.html"));
    const QMultiMap<QString, PageCell> cells = pageCells(html);
    // Every file given has cells on the page, and no other file does.
    QCOMPARE(QSet<QString>(cells.keyBegin(), cells.keyEnd()),
             QSet<QString>(files.begin(), files.end()));
    int compared = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject record = records.value(it.key());
        const PageCell &cell = it.value();
        const QString where = it.key() + QLatin1Char(' ') + cell.key;
        QJsonValue expected;
        // The key of each cell decides what it is compared with. For example, "item12" takes
        // mid(4) = "12" and so items[11].points. A change is this total minus the previous file's
        // total. Any other key is a category name.
        if (cell.key == QLatin1String("total") || cell.key == QLatin1String("answered")) {
            expected = record[cell.key];
        } else if (cell.key.startsWith(QLatin1String("item"))) {
            expected = record[QLatin1String("items")][cell.key.mid(4).toInt() - 1]
                             [QLatin1String("points")];
        } else if (cell.key == QLatin1String("change")) {
            // A change cell without data-previous belongs to a provider's first assessment and
            // must be blank.
            if (cell.previousFile.isEmpty()) {
                QVERIFY2(cell.value.isEmpty(), qPrintable(where));
                continue;
            }
            expected = record[QLatin1String("total")].toInt() -
                       records.value(cell.previousFile)[QLatin1String("total")].toInt();
        } else {
            expected = record[QLatin1String("categories")][cell.key];
        }
        // An undefined value means summary has no such field, so the page shows a number that
        // summary does not give.
        QVERIFY2(!expected.isUndefined(), qPrintable(where));
        // A JSON null must show as a blank cell. Other values are compared as doubles, so a cell
        // reading "4" equals JSON 4 and "12.5" equals 12.5.
        if (expected.isNull())
            QVERIFY2(cell.value.isEmpty(), qPrintable(where + QLatin1String(": ") + cell.value));
        else
            QVERIFY2(!cell.value.isEmpty() && cell.value.toDouble() == expected.toDouble(),
                     qPrintable(where + QLatin1String(": ") + cell.value));
        ++compared;
    }
    // 3 providers' ranking rows, 6 years rows, 3 heat rows and 3 answer lists.
    QVERIFY2(compared > 6 * 6 + 3 * 8 + 2 * 25 + 22, qPrintable(QString::number(compared)));

    // One ranking row per provider, from its latest assessment; the
    // overview's counts.
    static const QRegularExpression rankingRow(
        QStringLiteral("<tr data-file=\"([^\"]*)\" data-name=\"([^\"]*)\">"));
    QStringList ranked;
    for (auto match = rankingRow.globalMatch(html); match.hasNext();)
        ranked.append(match.next().captured(1));
    // The point lines of each provider's latest file add up to 100 (h1), 29 (r3) and 7 (l2), which
    // is the expected order.
    QCOMPARE(ranked, QStringList({"h1.sc", "r3.sc", "l2.sc"})); // by total, best first
    QVERIFY(html.contains(QLatin1String("data-k=\"change\" data-v=\"")));
    const auto count = [&](const char *id) {
        // The pattern reads the data-v of the element with the given id; the value must be all
        // digits.
        const QRegularExpression re(QStringLiteral("id=\"%1\" data-v=\"(\\d+)\"").arg(id));
        return re.match(html).captured(1).toInt();
    };
    QCOMPARE(count("count-providers"), providers.size());
    QCOMPARE(count("count-assessments"), files.size());
    // The six files carry six different year texts: 2009/10, 2010/11, 2011/12, 2011, 2010 and
    // 2012.
    QCOMPARE(count("count-years"), 6);
    QCOMPARE(count("count-left-out"), 0);
    // The band counts are added across every band, and together they must come to the number of
    // providers, 3 here.
    static const QRegularExpression band(QStringLiteral("data-k=\"band\" data-v=\"(\\d+)\""));
    int banded = 0;
    for (auto match = band.globalMatch(html); match.hasNext();)
        banded += match.next().captured(1).toInt();
    QCOMPARE(banded, providers.size());
    // The latest assessment's comment and next steps are in its section.
    QVERIFY(html.contains(QLatin1String("Balance audited by the district")));
    QVERIFY(html.contains(QLatin1String("<h4>Next steps</h4><ol class=\"steps\">")));
}

// The two variants' items are different questions: a map each, with its own
// item columns, and a provider on the map of its variant only.
void TestDashboard::variantsHaveTheirOwnHeatMaps()
{
    // One big file and one small file, so each variant has exactly one provider.
    QCOMPARE(run({"dashboard", "r1.sc", "l1.sc", "-o", "variants.html"}).exitCode, 0);
    const QString html = read(QStringLiteral("variants.html"));
    // Each tuple holds a heat map's id, its count of item columns and the one file expected on it:
    // 25 columns for big and 22 for small.
    for (const auto &[id, items, file] : {std::tuple{"heat-bigmunicipality", 25, "r1.sc"},
                                          std::tuple{"heat-smallmunicipality", 22, "l1.sc"}}) {
        const qsizetype start =
            html.indexOf(QStringLiteral("<table class=\"heat\" id=\"%1\"").arg(id));
        QVERIFY2(start >= 0, id);
        // The table is cut from its opening tag to the first </table> after it, so counts made on
        // it cannot reach the other map.
        const QString table =
            html.mid(start, html.indexOf(QLatin1String("</table>"), start) - start);
        QCOMPARE(table.count(QLatin1String("<th scope=\"col\" class=\"n\"><abbr title=")), items);
        // There is exactly one provider row per map: r1 on the big map and l1 on the small one.
        QCOMPARE(table.count(QLatin1String("<tr data-file=")), 1);
        QVERIFY(table.contains(QStringLiteral("<tr data-file=\"%1\"").arg(file)));
        // Each item cell of the row has a data-k starting with "item", so this count equals the
        // number of columns.
        QCOMPARE(table.count(QLatin1String("data-k=\"item")), items);
    }
    // The item's description is at hand in its header, and listed under the
    // map for keyboard and paper.
    QVERIFY(html.contains(QLatin1String(
        "<abbr title=\"Development of Standard Water Balance (at most 4)\">1</abbr>")));
    // The summary text and the first list entry must both match exactly, so an item's wording can
    // be found without hovering over its header.
    QVERIFY(html.contains(QLatin1String("<summary>Items of the BigMunicipality scorecard</summary>"
                                        "<ol><li>Development of Standard Water Balance (at most "
                                        "4)</li>")));
}

// Items by the share of their maximum the answers reach, lowest first;
// unanswered items are no weakness and come last.
void TestDashboard::weakestItems()
{
    // Item 1: 4 and 4 (both at the maximum); item 2: 0 and 2; item 3: 3 and
    // unanswered; the rest unanswered.
    write(QStringLiteral("w1.sc"), bigWith("Westfield", "2011", {1, 5, 2}).bytes());
    // Taking 4 as an item's maximum, as item 1's header reads: item 2 has 0 + 2 of 8, a share of
    // 25; item 3 has 3 of 4, a share of 75; item 1 has 8 of 8, a share of 100 with both answers at
    // the maximum.
    write(QStringLiteral("w2.sc"), bigWith("Eastfield", "2011", {1, 3}).bytes());
    QCOMPARE(run({"dashboard", "w1.sc", "w2.sc", "-o", "weak.html"}).exitCode, 0);
    const QString html = read(QStringLiteral("weak.html"));
    const qsizetype start = html.indexOf(QLatin1String("<table id=\"weakest-bigmunicipality\""));
    QVERIFY(start >= 0);
    const QString table = html.mid(start, html.indexOf(QLatin1String("</table>"), start) - start);
    // Without DotMatchesEverything, the fields of each row must sit on one line, in the order
    // share, answered, at-maximum. The share may be empty.
    static const QRegularExpression row(QStringLiteral(
        "<tr data-item=\"(\\d+)\">.*?data-k=\"share\" data-v=\"(\\d*)\".*?data-k=\"answered\" "
        "data-v=\"(\\d+)\".*?data-k=\"at-maximum\" data-v=\"(\\d+)\""));
    QStringList rows;
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        rows.append(QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join(
            QLatin1Char(' ')));
    }
    // Every big item gets a row, answered or not.
    QCOMPARE(rows.size(), 25);
    // Each string reads item, share, answered, at-maximum. "4  0 0" has two spaces because item 4
    // has no answers and so an empty share.
    QCOMPARE(rows.mid(0, 4), QStringList({"2 25 2 0", "3 75 1 0", "1 100 2 2", "4  0 0"}));
    // The answer most chose, with how many chose it.
    QVERIFY(table.contains(QLatin1String(
        "data-k=\"most-chosen\" data-v=\"1\">WSA has developed reliable water balance")));
    // Both providers chose option 1 for item 1, for 4 points each. Only Westfield answered item 3,
    // with option 2 and so 3 points.
    QVERIFY(table.contains(QLatin1String("<span class=\"since\">(2 providers, 4 points)")));
    QVERIFY(table.contains(QLatin1String("<span class=\"since\">(1 provider, 3 points)")));
}

void TestDashboard::latestOfEqualYears_data()
{
    // Each row gives the files in the order they are passed and the file expected to count as the
    // latest.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("latest");
    QTest::newRow("the better one given last") << QStringList{"tie-0.sc", "tie-4.sc"} << "tie-4.sc";
    QTest::newRow("the weaker one given last") << QStringList{"tie-4.sc", "tie-0.sc"} << "tie-0.sc";
    // tie-2010.sc is passed last but has the earlier year, so order of arguments alone must not
    // make it the latest.
    QTest::newRow("an earlier year given last")
        << QStringList{"tie-0.sc", "tie-4.sc", "tie-2010.sc"} << "tie-4.sc";
    QTest::newRow("a year without a number given last")
        << QStringList{"tie-0.sc", "tie-4.sc", "tie-undated.sc"} << "tie-4.sc";
}

// Of two assessments in the same year the one given last is the latest, as
// the years sort, and a year without a number is never the latest: the heat
// map and the answers show the latest one's points (the file's name ends in
// them), and the others' answers are not on the page.
void TestDashboard::latestOfEqualYears()
{
    QFETCH(QStringList, files);
    QFETCH(QString, latest);
    // The digit after "tie-" is the points of item 1. Option 1 gives 4 and option 5 gives 0; the
    // 2010 and undated files choose option 3, which gives 2.
    write(QStringLiteral("tie-4.sc"), bigWith("Tiebend", "2011", {1}).bytes());
    write(QStringLiteral("tie-0.sc"), bigWith("Tiebend", "2011", {5}).bytes());
    write(QStringLiteral("tie-2010.sc"), bigWith("Tiebend", "2010", {3}).bytes());
    write(QStringLiteral("tie-undated.sc"), bigWith("Tiebend", "not known", {3}).bytes());
    // The four files are rewritten for each data row, with the same bytes every time.
    QCOMPARE(run(QStringList{"dashboard", "-o", "tie.html"} + files).exitCode, 0);
    const QMultiMap<QString, PageCell> cells = pageCells(read(QStringLiteral("tie.html")));
    QStringList items; // the item 1 cells of the heat map and the answers
    for (const PageCell &cell : cells.values(latest)) {
        if (cell.key == QLatin1String("item1"))
            items.append(cell.value);
    }
    // For example, with "tie-4.sc" as latest, mid(4, 1) gives "4", expected once in the heat map
    // and once in the answers.
    QCOMPARE(items, QStringList({latest.mid(4, 1), latest.mid(4, 1)}));
    for (const QString &file : files) {
        if (file != latest) {
            // The other files may still have cells in the years rows, but none of their cells may
            // be an item cell.
            for (const PageCell &cell : cells.values(file))
                QVERIFY2(!cell.key.startsWith(QLatin1String("item")), qPrintable(file));
        }
    }
}

void TestDashboard::scorecardTextIsEscaped_data()
{
    QTest::addColumn<QByteArray>("provider");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("fileName");
    // The expected text is the provider with <, >, & and the double quote turned into entities.
    QTest::addColumn<QString>("shown"); // how the provider reads in the page's text

    QTest::newRow("a script element as the provider")
        << QByteArray("<script>alert(1)</script>") << QByteArray("fine") << "script.sc"
        << "&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("a provider that would end an attribute")
        << QByteArray("\" onmouseover=\"x") << QByteArray("fine") << "quote.sc"
        << "&quot; onmouseover=&quot;x";
    // The file name holds a quote, an apostrophe and a tag. All of them are legal in a file name
    // here, and they reach the page through data-file and the page's text.
    QTest::newRow("markup in a comment and a file name")
        << QByteArray("Plain & simple") << QByteArray("</td><img src=x onerror=alert(2)>")
        << "a'b\"<i>.sc"
        << "Plain &amp; simple";
}

// Scorecard text shows as text: no element or attribute on the page comes
// from it.
void TestDashboard::scorecardTextIsEscaped()
{
    QFETCH(QByteArray, provider);
    QFETCH(QByteArray, comment);
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    // The provider text also goes into the details line, and the comment goes on item 2, so each
    // reaches a different place on the page.
    ScFile file = bigWith(provider, "2011", {1, 2});
    file.comments[1] = comment;
    file.details = provider;
    write(fileName, file.bytes());
    // A second provider gives the ranking more than one row around the escaped one.
    write(QStringLiteral("plain.sc"), bigWith("Riverbend", "2011", {1}).bytes());
    // The provider is also given as the title. Every provider in the data rows is ASCII, so
    // fromLatin1 gives the same characters the file holds.
    QCOMPARE(run({"dashboard", "--title", QString::fromLatin1(provider), fileName, "plain.sc", "-o",
                  "escaped.html"})
                 .exitCode,
             0);
    QString html = read(QStringLiteral("escaped.html"));
    // The title and the provider's link text must both show the escaped form.
    QVERIFY(html.contains(QStringLiteral("<title>%1</title>").arg(shown)));
    QVERIFY(html.contains(QStringLiteral("<h3 id=\"provider-")));
    QVERIFY(html.contains(QStringLiteral(">%1</a>").arg(shown)));

    // Our own script is the only one; taken out, every tag left is one of the
    // page's own elements with its own attributes.
    QCOMPARE(html.count(QLatin1String("<script")), 1);
    const qsizetype script = html.indexOf(QLatin1String("<script>"));
    // The page's own script may hold '<' and '>' in its code, so it is cut off along with
    // everything after it before tags are checked.
    html.truncate(script);
    // The '!' lets <!DOCTYPE match so it can be skipped; group 1 makes closing tags pass the same
    // element check.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z0-9!]+)([^>]*)>"));
    // For example, an unescaped quote in title="..." would split into title="" and a second
    // attribute named onmouseover, which is not allowed.
    static const QRegularExpression attribute(QStringLiteral("\\s+([^\\s=]+)(=\"[^\"]*\")?"));
    // This is every attribute name allowed on the page's own tags.
    static const QSet<QString> attributes{"lang",
                                          "charset",
                                          "http-equiv",
                                          "content",
                                          "name",
                                          "id",
                                          "class",
                                          "href",
                                          "aria-label",
                                          "aria-labelledby",
                                          "data-v",
                                          "data-k",
                                          "data-file",
                                          "data-name",
                                          "data-sort",
                                          "data-type",
                                          "data-previous",
                                          "data-item",
                                          "scope",
                                          "title",
                                          "hidden",
                                          "for",
                                          "type",
                                          "autocomplete",
                                          "role",
                                          "tabindex",
                                          "aria-sort",
                                          "viewBox",
                                          "width",
                                          "height",
                                          "x",
                                          "y",
                                          "x1",
                                          "y1",
                                          "x2",
                                          "y2",
                                          "cx",
                                          "cy",
                                          "r",
                                          "d",
                                          "points",
                                          "fill",
                                          "fill-opacity",
                                          "stroke",
                                          "stroke-width",
                                          "stroke-dasharray",
                                          "text-anchor",
                                          "font-size"};
    int tags = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        ++tags;
        if (m.captured(2) == QLatin1String("!DOCTYPE"))
            continue;
        QVERIFY2(knownElements().contains(m.captured(2)), qPrintable(m.captured(0)));
        QString rest = m.captured(3);
        // A self-closing tag such as an SVG line ends in '/', which is not an attribute.
        if (rest.endsWith(QLatin1Char('/')))
            rest.chop(1);
        qsizetype consumed = 0;
        for (auto a = attribute.globalMatch(rest); a.hasNext();) {
            const QRegularExpressionMatch am = a.next();
            // Each attribute must start where the previous one ended. Text between attributes,
            // such as a word left by a broken quote, leaves a gap and fails.
            QVERIFY2(am.capturedStart() == consumed, qPrintable(m.captured(0)));
            consumed = am.capturedEnd();
            QVERIFY2(attributes.contains(am.captured(1)), qPrintable(m.captured(0)));
        }
        // Text left after the last attribute fails in the same way.
        QVERIFY2(consumed == rest.size(), qPrintable(m.captured(0)));
    }
    // More than 100 tags shows the check ran over a whole page and not an empty or cut-off one.
    QVERIFY(tags > 100);
}

// Nothing comes from elsewhere: the policy forbids it, every link stays on
// the page, and the inline style sheet and script are allowed by their
// hashes, nothing else.
void TestDashboard::pageLoadsNothing()
{
    QCOMPARE(run({"dashboard", "r1.sc", "r2.sc", "-o", "policy.html"}).exitCode, 0);
    const QString html = read(QStringLiteral("policy.html"));
    // The pattern needs http-equiv right before content, as the page writes them.
    static const QRegularExpression meta(
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">"));
    const QString policy = meta.match(html).captured(1);
    QVERIFY2(policy.startsWith(QLatin1String("default-src 'none'; ")), qPrintable(policy));
    // This is the Content Security Policy hash source, 'sha256-' followed by the base64 SHA-256 of
    // the element's UTF-8 text. Any change to that text, even whitespace, changes the hash.
    const auto hash = [](const QString &text) {
        return QStringLiteral("'sha256-%1'")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()));
    };
    static const QRegularExpression style(QStringLiteral("<style>(.*?)</style>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression script(QStringLiteral("<script>(.*?)</script>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString styleHash = hash(style.match(html).captured(1));
    const QString scriptHash = hash(script.match(html).captured(1));
    // Because the directive must end with ';' right after the hash, the hash must be the only
    // source the directive names.
    QVERIFY2(policy.contains(QStringLiteral("style-src %1;").arg(styleHash)), qPrintable(policy));
    QVERIFY2(policy.contains(QStringLiteral("script-src %1;").arg(scriptHash)), qPrintable(policy));
    // No 'unsafe-inline', 'unsafe-eval' or any other unsafe keyword, and no http or https source.
    QVERIFY(!policy.contains(QLatin1String("unsafe")));
    QVERIFY(!policy.contains(QLatin1String("http")));
    // There is a single style element, so one hash covers all of the page's CSS. Style attributes
    // and src attributes would fall outside what the hashes allow.
    QCOMPARE(html.count(QLatin1String("<style")), 1);
    QVERIFY(!html.contains(QLatin1String(" style=")));
    QVERIFY(!html.contains(QLatin1String(" src=")));
    QVERIFY(!html.contains(QLatin1String("url(")));
    QVERIFY(!html.contains(QLatin1String("@import")));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    // Every link must be a fragment within the page. The count goes up in the loop header, so the
    // check below shows there were links to test.
    for (auto match = href.globalMatch(html); match.hasNext(); ++links)
        QVERIFY2(match.next().captured(1).startsWith(QLatin1Char('#')), "a link leaves the page");
    QVERIFY(links > 0);
    // Each provider's details start a new page in print.
    QVERIFY(html.contains(QLatin1String("@page{size:A4")));
    QVERIFY(html.contains(QLatin1String(".provider{break-before:page")));
}

// A refused file is reported as check reports it, left out, and counted on
// the page; the page is still written and the exit status tells of it.
void TestDashboard::refusedFilesAreLeftOutAndCounted()
{
    // check exits 1 for a file it refuses and for one that does not exist.
    const Run check = run({"check", "bad.sc", "missing.sc"});
    QCOMPARE(check.exitCode, 1);
    const Run page = run({"dashboard", "r1.sc", "bad.sc", "missing.sc", "-o", "refused.html"});
    QCOMPARE(page.exitCode, 1);
    // dashboard must report both files to standard error with the same bytes, in the same order,
    // as check does.
    QCOMPARE(page.err, check.err);
    const QString html = read(QStringLiteral("refused.html"));
    QVERIFY(html.contains(QLatin1String("id=\"count-left-out\" data-v=\"2\"")));
    QVERIFY(html.contains(QLatin1String("2 left out because they could not be read")));
    QVERIFY(html.contains(QLatin1String("id=\"count-assessments\" data-v=\"1\"")));
    // A refused file's name does not appear on the page.
    QVERIFY(!html.contains(QLatin1String("bad.sc")));

    // One of each, in the singular.
    QCOMPARE(run({"dashboard", "r1.sc", "bad.sc", "-o", "one.html"}).exitCode, 1);
    // The count sentence uses the singular for one file read and one left out.
    QVERIFY(read(QStringLiteral("one.html"))
                .contains(QLatin1String("1 scorecard file read, 1 left out because it could not "
                                        "be read.")));
}

void TestDashboard::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input"); // standard input
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // a part of standard error
    QTest::addColumn<bool>("written");  // whether out.html (or OUT.HTML) is there after

    // Each row gives the arguments, the standard input, the expected exit status, a text that
    // standard error must contain, and whether an output page must exist afterwards.
    QTest::newRow("files from a list")
        << QStringList{"dashboard", "--files-from", "-", "-o", "out.html"}
        << QByteArray("r1.sc\nr2.sc\n") << 0 << QString() << true;
    // The explicit length 11 keeps the bytes after the NUL; the literal alone would stop at
    // "r1.sc".
    QTest::newRow("files from a NUL-separated list")
        << QStringList{"dashboard", "--null", "--files-from", "-", "-o", "out.html"}
        << QByteArray("r1.sc\0l1.sc", 11) << 0 << QString() << true;
    // An empty list still writes a page and exits 0.
    QTest::newRow("an empty list gives an empty page")
        << QStringList{"dashboard", "--files-from", "-", "-o", "out.html"} << QByteArray() << 0
        << QString() << true;
    QTest::newRow("ending in any letter case")
        << QStringList{"dashboard", "r1.sc", "-o", "OUT.HTML"} << QByteArray() << 0 << QString()
        << true;
    QTest::newRow("no output") << QStringList{"dashboard", "r1.sc"} << QByteArray() << 2
                               << "no output given" << false;
    QTest::newRow("another ending") << QStringList{"dashboard", "r1.sc", "-o", "out.htm"}
                                    << QByteArray() << 2 << "must end in .html" << false;
    QTest::newRow("a PDF file") << QStringList{"dashboard", "r1.sc", "-o", "out.pdf"}
                                << QByteArray() << 2 << "must end in .html" << false;
    // Only the command's prefix is checked; the rest of the message is not.
    QTest::newRow("no file") << QStringList{"dashboard", "-o", "out.html"} << QByteArray() << 2
                             << "quorval-cli dashboard:" << false;
    QTest::newRow("an unknown option")
        << QStringList{"dashboard", "--colour", "r1.sc", "-o", "out.html"} << QByteArray() << 2
        << "quorval-cli dashboard:" << false;
    // A title of blanks counts as no title; the usage test then looks for the default title in
    // out.html.
    QTest::newRow("a blank title: the default")
        << QStringList{"dashboard", "--title", " ", "r1.sc", "-o", "out.html"} << QByteArray() << 0
        << "" << true;
    // The output name points at a file holding a scorecard, so the run must exit 1, name it and
    // leave it unchanged.
    QTest::newRow("over an existing scorecard")
        << QStringList{"dashboard", "r1.sc", "-o", "scorecard.html"} << QByteArray() << 1
        << "scorecard.html" << false;
    QTest::newRow("over a read-only page")
        << QStringList{"dashboard", "r1.sc", "-o", "readonly.html"} << QByteArray() << 1
        << "readonly.html" << false;
}

void TestDashboard::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(bool, written);
    // Pages left by earlier rows are removed, so `written` reflects this run only.
    for (const char *name : {"out.html", "OUT.HTML"})
        QFile::remove(path(QLatin1String(name)));
    const QByteArray scorecard = bigWith("Riverbend", "2011", {1}).bytes();
    // Both guarded files are written again for each row, so the checks below always compare
    // against known bytes.
    write(QStringLiteral("scorecard.html"), scorecard);
    write(QStringLiteral("readonly.html"), QByteArray("<p>an older page</p>"));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("readonly.html")), QFile::ReadOwner));

    const Run result = run(arguments, input);
    QCOMPARE(result.exitCode, exitCode);
    if (arguments.contains(QStringLiteral("--title")) && written)
        QVERIFY(read(QStringLiteral("out.html"))
                    .contains(QLatin1String("<title>Scorecard dashboard</title>")));
    // An empty expected error matches any standard error, but a run that exits 0 must leave it
    // empty.
    QVERIFY2(QString::fromUtf8(result.err).contains(error), result.err.constData());
    if (exitCode == 0)
        QCOMPARE(result.err, QByteArray());
    // A page counts as written in either letter case.
    QCOMPARE(QFile::exists(path(QStringLiteral("out.html"))) ||
                 QFile::exists(path(QStringLiteral("OUT.HTML"))),
             written);
    // Nothing is written over a scorecard or a read-only file.
    QFile kept(path(QStringLiteral("scorecard.html")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), scorecard);
    QCOMPARE(read(QStringLiteral("readonly.html")), QStringLiteral("<p>an older page</p>"));
    // Write permission is restored so that the next row's write of readonly.html can open it, and
    // so that the folder can be removed.
    QFile::setPermissions(path(QStringLiteral("readonly.html")),
                          QFile::ReadOwner | QFile::WriteOwner);
}

// The page in headless Chromium: the ranking sorted by click and keyboard,
// filtered, a provider link followed, printed on A4 with nothing cut off,
// and axe-core finds no violation of WCAG 2.1 AA. Chromium's own files stay in the temporary
// folder.
void TestDashboard::inBrowser()
{
    // The browser and its driver are looked for only at these fixed paths.
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    const QString chromedriver = QStringLiteral("/usr/bin/chromedriver");
    if (!QFile::exists(chromium) || !QFile::exists(chromedriver))
        QSKIP("Chromium and its driver are not installed (scripts/install-deps.sh installs them)");
    const QString web = QStringLiteral(QUORVAL_SOURCE_DIR "/tests/web");
    const QString axe = web + QStringLiteral("/node_modules/axe-core/axe.min.js");
    // axe-core is required rather than skipped once the browser is present.
    QVERIFY2(QFile::exists(axe), "axe-core is missing: scripts/install-deps.sh installs it");
    // Years whose text order is not their order, and a comment of one long
    // word that the printed page must keep whole.
    ScFile early = bigWith("Eastbrook", "99", {2, 2});
    early.comments[0] = "Source: \\\\fileserver01\\WaterConservation\\Assessments2010\\"
                        "RiverbendDistrict\\LeakDetection_AnnualReport_Final_v3_checked.xlsx";
    write(QStringLiteral("early.sc"), early.bytes());
    write(QStringLiteral("late.sc"), bigWith("Westbrook", "10000", {3}).bytes());
    // bad.sc is included, so the run exits 1 and the page shows one file left out.
    QCOMPARE(run({"dashboard", "r1.sc", "r2.sc", "r3.sc", "h1.sc", "l1.sc", "l2.sc", "early.sc",
                  "late.sc", "bad.sc", "-o", "browser.html"})
                 .exitCode,
             1);
    // HOME and the XDG folders point into this folder, so the browser's profile and caches are
    // written there and removed with it.
    QTemporaryDir work(m_dir.filePath(QStringLiteral("browser-XXXXXX")));
    QVERIFY(work.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), work.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), work.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    // The script gets the page, axe-core, the driver, the browser and the work folder, in that
    // order.
    process.start(QStringLiteral("python3"),
                  {web + QStringLiteral("/dashboard_in_browser.py"),
                   path(QStringLiteral("browser.html")), axe, chromedriver, chromium, work.path()});
    // The wait is 180000 ms, three minutes; waitForFinished returns false if the run takes longer.
    QVERIFY(process.waitForFinished(180000));
    // Standard output and standard error are joined so that a failure shows the script's whole
    // report.
    const QByteArray report = process.readAllStandardOutput() + process.readAllStandardError();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             report.constData());
}

// The test runs with a QCoreApplication and no GUI, which is enough for processes and files.
QTEST_GUILESS_MAIN(TestDashboard)
#include "tst_dashboard.moc"
